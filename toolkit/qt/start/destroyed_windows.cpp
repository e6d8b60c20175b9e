// SPDX-License-Identifier: GPL-3.0-or-later
#include "start/destroyed_windows.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#include <xcb/xcb.h>

bool ClosingWindowsDestroyedElsewhere::nativeEventFilter(const QByteArray& eventType, void* message,
                                                         qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    const xcb_window_t destroyed =
        reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
    // A window that Qt destroys itself has left its QWindow by the time the server tells of it.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const QWindow* window = widget->windowHandle();
        const QPlatformWindow* native = window ? window->handle() : nullptr;
        if (native && native->winId() == destroyed)
            widget->close();
    }
    return false;
}
