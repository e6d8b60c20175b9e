// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "font_setup.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <xcb/xcb.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What Qt says while it connects to the display is held back until the connection stands: a
// start that fails ends in one line of ours, not in Qt's page of advice on reinstalling; a start
// that succeeds passes every message on as Qt would have printed it.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::string startingProgram;
std::vector<HeldMessage> heldMessages;
QtMessageHandler passOnTo = nullptr;
// Qt complains about the folders it was steered away from while it starts; those complaints are
// not held but dropped.
bool steeredAwayFromFolders = false;

bool QtSaid(const char* words)
{
    for (const HeldMessage& message : heldMessages)
        if (message.text.contains(QLatin1String(words)))
            return true;
    return false;
}

// Why no window could be opened, for the person who started the program.
std::string NoDisplayReason()
{
    const std::string x = qEnvironmentVariable("DISPLAY").toStdString();
    const std::string wayland = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
    if (x.empty() && wayland.empty())
        return "no display is set (DISPLAY and WAYLAND_DISPLAY are both empty); it needs a desktop "
               "session to run in";
    std::string reason;
    if (!wayland.empty())
        reason = QtSaid(R"(Could not find the Qt platform plugin "wayland")")
                     ? "Qt's Wayland support is not installed (package qt6-wayland)"
                     : "the Wayland display \"" + wayland + "\" does not answer";
    if (!x.empty())
        reason +=
            (reason.empty() ? "" : ", and ") + ("the X display \"" + x + "\" does not answer");
    else
        reason += ", and no X display is set";
    return reason;
}

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        if (!(steeredAwayFromFolders && text.startsWith(QLatin1String("QStandardPaths:"))))
            heldMessages.push_back({type, context.category, text});
        return;
    }
    const std::string reason = text.contains(QLatin1String("no Qt platform plugin"))
                                   ? NoDisplayReason()
                                   : text.section(QLatin1Char('\n'), 0, 0).toStdString();
    std::fprintf(stderr, "%s: cannot open its window: %s\n", startingProgram.c_str(),
                 reason.c_str());
    std::fflush(stderr);
    std::_Exit(NoDisplayExitCode);
}

// A runtime folder as Qt accepts one: a folder of this user's that only this user may enter.
bool UsableRuntimeDir(const QByteArray& path)
{
    struct stat folder {};
    return !path.isEmpty() && lstat(path.constData(), &folder) == 0 && S_ISDIR(folder.st_mode) &&
           folder.st_uid == geteuid() && (folder.st_mode & 07777) == 0700;
}

// The session bus that libdbus finds by itself when no address is given: the user's own bus
// socket in the runtime folder.
bool UserBusExists()
{
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    struct stat bus {};
    return !runtimeDir.isEmpty() && stat((runtimeDir + "/bus").constData(), &bus) == 0 &&
           S_ISSOCK(bus.st_mode) && bus.st_uid == geteuid();
}

bool SessionBusAnnounced()
{
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || UserBusExists();
}

void PassOnStartMessages()
{
    qInstallMessageHandler(passOnTo);
    for (const HeldMessage& message : heldMessages)
        qt_message_output(
            message.type,
            QMessageLogContext(nullptr, 0, nullptr,
                               message.category.isNull() ? nullptr : message.category.constData()),
            message.text);
    heldMessages.clear();
}

// Qt takes every 8-bit text for UTF-8 whatever the locale, but Xlib, which writes the window's
// title for older window managers and tools (WM_NAME), converts it in the character set of the
// C library's locale. Under a locale that is not UTF-8 (LANG=C, say) the two disagree and that
// title comes out garbled. Qt sets the locale from the environment as the application starts, so
// this follows it.
void UseUtf8Characters()
{
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace

// On X, Qt would paint through shared-memory segments handed over as file descriptors. For one
// small window that seldom changes that buys nothing, and under load the handshake was seen to
// fail and take the X connection, and so the program, with it (a window shrunk to one pixel,
// then keys). Plain image requests have no such failure.
bool TApplication::SetUpPlatform(const std::string& programName)
{
    qputenv("QT_XCB_NO_MITSHM", "1");
    startingProgram = programName;
    passOnTo = qInstallMessageHandler(HoldStartMessage);
    SetUpFontconfig();
    return true;
}

// With no session bus, libdbus would start one for the program (dbus-launch, which leaves a bus
// daemon running after the program has gone). An address of no known kind makes it give up at
// once instead; the accessibility bus is then found as the desktop announces it.
//
// While it starts, Qt looks for the user's runtime folder, only to learn whether it runs in a
// Flatpak, and makes the folder (or /tmp/runtime-USER) where there is none. The program keeps
// nothing on disk; where there is no usable folder, Qt is shown /proc instead, where nothing can
// be made, and the environment is put back once Qt has started.
TApplication::StartingEnvironment::StartingEnvironment()
{
    if (!SessionBusAnnounced())
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    runtimeDir_ = qgetenv("XDG_RUNTIME_DIR");
    if (UsableRuntimeDir(runtimeDir_))
        return;
    steered_ = true;
    tempDir_ = qgetenv("TMPDIR");
    waylandDisplay_ = qgetenv("WAYLAND_DISPLAY");
    // The Wayland display is found in the runtime folder unless it is named by its whole path.
    if (!waylandDisplay_.isEmpty() && !waylandDisplay_.startsWith('/') && !runtimeDir_.isEmpty())
        qputenv("WAYLAND_DISPLAY", runtimeDir_ + '/' + waylandDisplay_);
    qputenv("XDG_RUNTIME_DIR", "/proc");
    qputenv("TMPDIR", "/proc");
    steeredAwayFromFolders = true;
}

void TApplication::StartingEnvironment::Restore()
{
    if (!steered_)
        return;
    steeredAwayFromFolders = false;
    auto restore = [](const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("XDG_RUNTIME_DIR", runtimeDir_);
    restore("TMPDIR", tempDir_);
    restore("WAYLAND_DISPLAY", waylandDisplay_);
}

// Qt looks at the X screen for the accessibility bus only once it has reached the session bus;
// told the address, it goes there directly.
void TApplication::FindAccessibilityBusWithoutSessionBus()
{
    if (qgetenv("DBUS_SESSION_BUS_ADDRESS") != "disabled:" ||
        !qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS"))
        return;
    // The offscreen platform offers the X interface too, with no connection behind it.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const char name[] = "AT_SPI_BUS";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name),
                              nullptr),
        &free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> property(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_STRING, 0, 4096),
            nullptr),
        &free);
    if (!property || property->format != 8)
        return;
    const QByteArray address(static_cast<const char*>(xcb_get_property_value(property.get())),
                             xcb_get_property_value_length(property.get()));
    if (!address.isEmpty())
        qputenv("AT_SPI_BUS_ADDRESS", address);
}

// Given the accessibility bus's address, Qt's bridge to it joins the bus as it is made, and
// announces that it is ready before anything listens (Qt 6.4), so it never turns itself on and
// no screen reader sees the program. It is made here and told again, once the event loop runs.
void TApplication::JoinAccessibilityBusGivenByAddress()
{
    if (qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS"))
        return;
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    if (auto* bridge = dynamic_cast<QObject*>(platform ? platform->accessibility() : nullptr))
        QMetaObject::invokeMethod(bridge, "enabledChanged", Qt::QueuedConnection,
                                  Q_ARG(bool, true));
}

// A keyboard repeats a held key every 20 to 50 ms. Where one key press took longer than that to
// handle (a paste, or a keystroke into a megabyte of text), the repeats that came in meanwhile
// are all waiting when it ends and would each be handled in turn, long after the key has been
// let go. Those that arrive at once after a slow key are dropped; the next repeat, which the
// keyboard sends after the program has caught up, is handled as usual. (Two quick taps of one
// key within a millisecond also look like a repeat on X; after a quick key nothing is dropped.)
bool TApplication::PacedApplication::notify(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !receiver->isWidgetType())
        return QApplication::notify(receiver, event);
    constexpr qint64 slowKeyMs = 20, waitingMs = 10;
    if (static_cast<QKeyEvent*>(event)->isAutoRepeat() && sinceSlowKey_.isValid() &&
        !sinceSlowKey_.hasExpired(waitingMs)) {
        sinceSlowKey_.start();
        return true;
    }
    QElapsedTimer handling;
    handling.start();
    const bool handled = QApplication::notify(receiver, event);
    if (handling.hasExpired(slowKeyMs))
        sinceSlowKey_.start();
    else
        sinceSlowKey_.invalidate();
    return handled;
}

TApplication::TApplication(const std::string& programName)
    : programName_(programName), app_(argc_, argv_)
{
    environment_.Restore();
    PassOnStartMessages();
    UseUtf8Characters();
    FindAccessibilityBusWithoutSessionBus();
    JoinAccessibilityBusGivenByAddress();
    QApplication::setApplicationName(QString::fromStdString(programName_));
    QGuiApplication::setDesktopFileName(QString::fromStdString(programName_));
}

bool LoadQtTranslations(QTranslator& translator, QLocale::Language language)
{
    return translator.load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void TApplication::UseLanguage(QLocale::Language language)
{
    QLocale::setDefault(QLocale(language));
    if (LoadQtTranslations(qtTexts_, language))
        QApplication::installTranslator(&qtTexts_);
}

void UseFontKeepingMenusFont(const QFont& font)
{
    const QFont menus = QApplication::font("QMenu");
    // In this order: setting the application's font forgets every class's own.
    QApplication::setFont(font);
    QApplication::setFont(menus, "QMenu");
}

void TApplication::UseFont(const QFont& font)
{
    UseFontKeepingMenusFont(font);
}

int TApplication::Run()
{
    exitCode_ = QApplication::exec();
    return exitCode_;
}

// On Wayland, Qt 6.4 was seen to hang for good while it took the connection down: the
// destructor waits for one of its event threads, and that thread waits inside libwayland for a
// read that no other thread will make. The window and its controls are gone by the time this
// runs, so the process leaves here with its exit code, running no more of Qt's teardown (nor
// the static destructors, with those threads still running); the system frees the rest.
TApplication::~TApplication()
{
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(exitCode_);
    }
}
