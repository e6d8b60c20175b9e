// The yardstick for the programs' start-up: a bare Qt Widgets window of the same size showing
// one label of Russian text in the window's face, and nothing else.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Базовое окно"));
    window.resize(585, 337);
    QLabel label(QStringLiteral("Осталось вопросов"), &window);
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(11);
    label.setFont(font);
    label.move(416, 216);
    window.show();
    return QApplication::exec();
}
