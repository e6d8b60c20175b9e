// SPDX-License-Identifier: GPL-3.0-or-later
#include "start/wayland_display_check.h"

#include "start/start_messages.h"

#include <QByteArrayList>
#include <QtGlobal>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The compositor's socket as libwayland finds it: WAYLAND_DISPLAY, "wayland-0" when unset, in
// the runtime folder unless it is a whole path; nothing where a name needs the folder and there
// is none.
std::string WaylandSocketPath()
{
    const char* named = std::getenv("WAYLAND_DISPLAY");
    const std::string name = named && *named ? named : "wayland-0";
    if (name.front() == '/')
        return name;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime ? std::string(runtime) + "/" + name : std::string();
}

} // namespace

// Spoken on the socket itself rather than through libwayland, which a start on X would then map
// for nothing, with libffi beside it: Qt's Wayland platform loads it where it runs. The one
// request is the display's sync (object 1, request 0, the new callback's id 2), which a compositor
// answers once it has handled the requests before it.
bool WaylandDisplayIsSilent(std::chrono::milliseconds patience)
{
    const std::string path = WaylandSocketPath();
    sockaddr_un address{};
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0)
        return false;
    bool silent = false;
    const std::uint32_t sync[] = {1, 12u << 16 | 0, 2};
    if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        send(connection, sync, sizeof sync, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof sync)) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd answer{connection, POLLIN, 0};
            const int ready =
                left.count() > 0 ? poll(&answer, 1, static_cast<int>(left.count())) : 0;
            if (ready < 0 && errno == EINTR)
                continue;
            // Any answer, or the connection dropped, is not silence.
            silent = ready == 0;
            break;
        }
    }
    close(connection);
    return silent;
}

void PassOverSilentWaylandDisplay()
{
    using namespace std::chrono_literals;
    const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
    const bool waylandFirst = asked.isEmpty() ? !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                                                    qgetenv("XDG_SESSION_TYPE") == "wayland"
                                              : asked.startsWith("wayland");
    // A socket handed over by the compositor is taken by the first connection made on it.
    if (!waylandFirst || !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET") ||
        !WaylandDisplayIsSilent(3s))
        return;
    QByteArrayList others;
    for (const QByteArray& platform : asked.isEmpty() ? QByteArrayList{"xcb"} : asked.split(';'))
        if (!platform.isEmpty() && !platform.startsWith("wayland"))
            others.push_back(platform);
    if (others.isEmpty())
        CannotOpenWindow(NoDisplayReason());
    qputenv("QT_QPA_PLATFORM", others.join(';'));
}
