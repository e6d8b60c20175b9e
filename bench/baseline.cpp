// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the programs' start-up: a bare Qt Widgets window of the same size showing
// one label of Russian text in the window's face, and nothing else. Built WITH_LAYOUT_FACES it
// also shows one label in each other face and size the programs' layout and picture use.
#include <QApplication>
#include <QLabel>

namespace {

QLabel* AddLabel(QWidget& window, const QString& family, int pixelSize, bool bold, bool italic,
                 QPoint at)
{
    auto* label = new QLabel(QStringLiteral("Осталось вопросов"), &window);
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    label->setFont(font);
    label->move(at);
    return label;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Базовое окно"));
    window.resize(585, 337);
    const QString sans = QStringLiteral("DejaVu Sans Condensed");
    AddLabel(window, sans, 11, false, false, {416, 216});
#ifdef WITH_LAYOUT_FACES
    const QString serif = QStringLiteral("DejaVu Serif");
    struct Face {
        QString family;
        int pixelSize;
        bool bold, italic;
    };
    const Face faces[] = {{sans, 13, true, false},  {sans, 16, true, false},
                          {sans, 32, true, true},   {sans, 15, true, false},
                          {sans, 13, false, false}, {serif, 18, false, true},
                          {serif, 16, false, true}, {serif, 19, false, true}};
    int top = 0;
    for (const Face& face : faces)
        AddLabel(window, face.family, face.pixelSize, face.bold, face.italic, {8, top += 36});
#endif
    window.show();
    return QApplication::exec();
}
