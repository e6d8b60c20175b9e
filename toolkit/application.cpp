// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include <QLibraryInfo>

#include <cstdio>
#include <cstdlib>
#include <vector>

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
    return true;
}

TApplication::TApplication(const std::string& programName)
    : programName_(programName), app_(argc_, argv_)
{
    PassOnStartMessages();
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
