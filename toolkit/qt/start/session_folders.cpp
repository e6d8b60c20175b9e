// SPDX-License-Identifier: GPL-3.0-or-later
#include "start/session_folders.h"

#include "start/start_messages.h"

#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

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

} // namespace

SessionFolders::SessionFolders()
{
    if (!SessionBusAnnounced())
        qputenv("DBUS_SESSION_BUS_ADDRESS", NoBusAddress);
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
    DropFolderComplaints(true);
}

void SessionFolders::Restore()
{
    if (!steered_)
        return;
    DropFolderComplaints(false);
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

bool SessionBusTurnedAway()
{
    return qgetenv("DBUS_SESSION_BUS_ADDRESS") == NoBusAddress;
}
