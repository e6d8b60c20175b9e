// SPDX-License-Identifier: GPL-3.0-or-later
#include "start/wayland_display_check.h"

#include "start/start_messages.h"

#include <QByteArrayList>
#include <QtGlobal>

#include <wayland-client.h>

#include <cerrno>

#include <poll.h>

bool WaylandDisplayIsSilent(std::chrono::milliseconds patience)
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    // The compositor answers a sync request once it has handled the requests before it.
    bool answered = false, silent = false;
    static const wl_callback_listener done{
        [](void* answer, wl_callback*, uint32_t) { *static_cast<bool*>(answer) = true; }};
    wl_callback* sync = wl_display_sync(display);
    wl_callback_add_listener(sync, &done, &answered);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (wl_display_dispatch_pending(display) >= 0 && !answered) {
        if (wl_display_prepare_read(display) != 0)
            continue;
        wl_display_flush(display);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd connection{wl_display_get_fd(display), POLLIN, 0};
        const int ready =
            left.count() > 0 ? poll(&connection, 1, static_cast<int>(left.count())) : 0;
        if (ready <= 0)
            wl_display_cancel_read(display);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            silent = ready == 0;
            break;
        }
        if (wl_display_read_events(display) < 0)
            break;
    }
    wl_callback_destroy(sync);
    wl_display_disconnect(display);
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
