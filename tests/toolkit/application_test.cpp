// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <qpa/qwindowsysteminterface.h>

#include <thread>

namespace {

// Takes the keys; the key S takes longer to handle than a keyboard takes to repeat it.
class KeyTaker : public QWidget {
public:
    KeyTaker() { setFocusPolicy(Qt::StrongFocus); }
    QString Taken;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        Taken += event->text();
        if (event->key() == Qt::Key_S)
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
};

} // namespace

// A held key as the window system hands it over: a press, then its repeats, all waiting in the
// queue by the time the press has been handled.
class ApplicationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<KeyTaker> taker;

    void Hold(Qt::Key key, const QString& text, int repeats)
    {
        QWindow* window = taker->windowHandle();
        using Queued = QWindowSystemInterface::AsynchronousDelivery;
        for (int press = 0; press <= repeats; ++press)
            QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyPress, key,
                                                           Qt::NoModifier, text, press > 0);
        QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyRelease, key,
                                                       Qt::NoModifier, text);
        QWindowSystemInterface::flushWindowSystemEvents();
    }

private slots:
    void init()
    {
        taker = std::make_unique<KeyTaker>();
        taker->resize(100, 100);
        taker->show();
        taker->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(taker.get()));
        taker->setFocus();
    }

    void repeatsWaitingBehindASlowKeyAreDropped()
    {
        Hold(Qt::Key_S, QStringLiteral("s"), 5);
        QCOMPARE(taker->Taken, QStringLiteral("s"));
    }

    void repeatsOfAQuickKeyAreAllHandled()
    {
        Hold(Qt::Key_F, QStringLiteral("f"), 5);
        QCOMPARE(taker->Taken, QStringLiteral("ffffff"));
    }

    // A key pressed anew after a slow key is handled, and so are its repeats.
    void aNewKeyAfterASlowKeyIsHandled()
    {
        Hold(Qt::Key_S, QStringLiteral("s"), 2);
        Hold(Qt::Key_F, QStringLiteral("f"), 2);
        QCOMPARE(taker->Taken, QStringLiteral("sfff"));
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Started as on a desktop without a session bus, where the program looks on the X screen for
    // the accessibility bus: the offscreen platform has no X screen.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    TApplication app("toolkit_application_test");
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
