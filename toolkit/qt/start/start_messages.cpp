// SPDX-License-Identifier: GPL-3.0-or-later
#include "start/start_messages.h"

#include "application.h"
#include "start/platform_failure.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::string startingProgram;
// The platforms that the person asked Qt for (QT_QPA_PLATFORM), as they stood at start.
std::string askedPlatforms;
std::vector<HeldMessage> heldMessages;
QtMessageHandler passOnTo = nullptr;
bool droppingFolderComplaints = false;

bool QtSaid(const std::string& words)
{
    for (const HeldMessage& message : heldMessages)
        if (message.text.contains(QString::fromStdString(words)))
            return true;
    return false;
}

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        if (!(droppingFolderComplaints && text.startsWith(QLatin1String("QStandardPaths:"))))
            heldMessages.push_back({type, context.category, text});
        return;
    }
    CannotOpenWindow(text.contains(QLatin1String("no Qt platform plugin"))
                         ? NoDisplayReason()
                         : text.section(QLatin1Char('\n'), 0, 0).toStdString());
}

} // namespace

std::string NoDisplayReason()
{
    const std::string x = qEnvironmentVariable("DISPLAY").toStdString();
    const std::string wayland = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
    if (!askedPlatforms.empty())
        return AskedPlatformFailure(askedPlatforms, x, wayland, QtSaid);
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

void CannotOpenWindow(const std::string& reason)
{
    std::fprintf(stderr, "%s: cannot open its window: %s\n", startingProgram.c_str(),
                 reason.c_str());
    std::fflush(stderr);
    std::_Exit(NoDisplayExitCode);
}

void HoldStartMessages(const std::string& programName)
{
    startingProgram = programName;
    askedPlatforms = qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
    passOnTo = qInstallMessageHandler(HoldStartMessage);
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

void DropFolderComplaints(bool drop)
{
    droppingFolderComplaints = drop;
}

void RequireScreen()
{
    if (!QGuiApplication::primaryScreen())
        CannotOpenWindow(
            NoScreenFailure(askedPlatforms, QGuiApplication::platformName().toStdString()));
}
