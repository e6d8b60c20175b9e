// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"
#include "window_activation.h"
#include "x11_driver.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <qpa/qwindowsysteminterface.h>

#include <optional>
#include <thread>

namespace {

// Takes the keys; the key S takes longer to handle than a keyboard takes to repeat it.
class KeyTaker : public QWidget {
public:
    KeyTaker() { setFocusPolicy(Qt::StrongFocus); }
    QString Taken;

    // Each press and release as it reached the widget: a press by its text, a release as "^",
    // either followed by "*" where it came marked as a repeat.
    QString Seen;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        Taken += event->text();
        Seen += event->text() + (event->isAutoRepeat() ? "*" : "");
        if (event->key() == Qt::Key_S)
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    void keyReleaseEvent(QKeyEvent* event) override { Seen += event->isAutoRepeat() ? "^*" : "^"; }
};

// Holds back every key event that the window system hands a window and hands the window a copy
// of it instead, once the event loop comes back, as Qt's bridge to a screen reader does while
// the screen reader listens for keys.
class ScreenReaderBridge : public QObject {
protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        if (!key || !event->spontaneous() || !target->isWindowType())
            return false;
        const auto* held = static_cast<QKeyEvent*>(event);
        QCoreApplication::postEvent(
            target, new QKeyEvent(held->type(), held->key(), held->modifiers(),
                                  held->nativeScanCode(), held->nativeVirtualKey(),
                                  held->nativeModifiers(), held->text(), held->isAutoRepeat()));
        return true;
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

    // Key events as a platform hands them to Qt, all queued before any is handled: "s+" a
    // press of the key S, "s-" its release, "s+r" and "s-r" the same marked as a repeat by the
    // platform. Each key has a scan code of its own, as typed keys do.
    void Deliver(const QString& events)
    {
        for (const QString& event : events.split(' ')) {
            const QChar character = event[0];
            QWindowSystemInterface::handleExtendedKeyEvent(
                taker->windowHandle(), event[1] == '+' ? QEvent::KeyPress : QEvent::KeyRelease,
                character.toUpper().unicode(), Qt::NoModifier, 8 + character.unicode(), 0, 0,
                character, event.endsWith('r'));
        }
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

    // What each platform hands over for keys held and keys tapped quickly, behind the slow key S
    // and on their own, and what of it the widget gets. On X the program asks the server to
    // report a held key's repeats as presses alone, and Qt then marks the second of two taps at
    // the same millisecond as a repeat, its release too. Wayland's repeats are Qt's own, each a
    // release and a press marked as repeats. Every other platform, the offscreen one of this
    // test's plain run among them, is taken at Qt's word, as Wayland is.
    void keysAsEachPlatformHandsThemOver_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("seen");
        const struct {
            const char *name, *platform, *events, *seen;
        } rows[] = {
            {"X: two taps behind a slow key", "xcb", "s+ s- 1+ 1-r 1+r 1-", "s^1^1^"},
            {"X: two taps of the slow key", "xcb", "s+ s-r s+r s-", "s^s^"},
            {"X: the slow key held", "xcb", "s+ s+ s+ s+ s-", "s^"},
            {"X: a quick key held", "xcb", "f+ f+ f+ f-", "ff*f*^"},
            {"X: a quick key held after a slow key", "xcb", "s+ s- f+ f+ f+ f-", "s^ff*f*^"},
            {"X: taps behind a held slow key", "xcb", "s+ s+ s+ s- f+ f-r f+r f-", "s^f^f^"},
            {"Wayland: two taps behind a slow key", "wayland", "s+ s- 1+ 1- 1+ 1-", "s^1^1^"},
            {"Wayland: two taps of the slow key", "wayland", "s+ s- s+ s-", "s^s^"},
            {"Wayland: the slow key held", "wayland", "s+ s-r s+r s-r s+r s-", "s^*^*^"},
            {"Wayland: a quick key held", "wayland", "f+ f-r f+r f-r f+r f-", "f^*f*^*f*^"},
        };
        for (const auto& row : rows)
            QTest::newRow(row.name)
                << QString(row.platform) << QString(row.events) << QString(row.seen);
    }

    // Keys that a screen reader's bridge handed on are the keystrokes they copy: a tap is a
    // tap, and Space on a button presses it.
    void keysHandedOnByAScreenReaderAreTheKeystrokes()
    {
        ScreenReaderBridge bridge;
        qApp->installEventFilter(&bridge);
        // The copy of each comes before the next keystroke, as the screen reader answers at once.
        for (const char* event : {"1+", "1-", "1+", "1-"}) {
            Deliver(event);
            QCoreApplication::processEvents();
        }
        qApp->removeEventFilter(&bridge);
        QCOMPARE(taker->Seen, QStringLiteral("1^1^"));
    }

    void keysAsEachPlatformHandsThemOver()
    {
        QFETCH(QString, platform);
        QFETCH(QString, events);
        QFETCH(QString, seen);
        if ((platform == "xcb") != (QGuiApplication::platformName() == "xcb"))
            QSKIP("what another platform hands over");
        Deliver(events);
        QCOMPARE(taker->Seen, seen);
    }

    // A key pressed in the window and let go while another window has the keyboard: its
    // release goes to that window. Pressed again, it is a new keystroke.
    void aKeyLetGoInAnotherWindowIsPressedAnew()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("Qt's word is taken on this platform");
        Deliver("f+");
        QWidget other;
        ActivateAnotherWindow(*taker, other);
        ActivateAgain(*taker);
        Deliver("s+ s- f+ f-");
        QCOMPARE(taker->Seen, QStringLiteral("fs^f^"));
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Run on xcb, in an X server of its own: the program asks it how to report held keys.
    std::optional<XvfbServer> server;
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == "xcb") {
        server.emplace();
        qputenv("DISPLAY", server->Display().c_str());
    }
    // Started as on a desktop without a session bus, where the program looks on the X screen for
    // the accessibility bus: the offscreen platform has no X screen.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    TApplication app("toolkit_application_test");
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
