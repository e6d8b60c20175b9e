// SPDX-License-Identifier: GPL-3.0-or-later
#include "keys/held_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>
// The XKB header names a member "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace {

// Qt's key event keeps its auto-repeat mark for the classes made from it.
class KeyEvent : public QKeyEvent {
public:
    static void SetAutoRepeat(QKeyEvent& key, bool repeat)
    {
        static_cast<KeyEvent&>(key).m_autoRepeat = repeat;
    }
};

} // namespace

// Qt has already set up XKB on its connection, which is what the request needs.
bool AskForRealKeyReleases()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    constexpr uint32_t detectable = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const std::unique_ptr<xcb_xkb_per_client_flags_reply_t, decltype(&free)> reply(
        xcb_xkb_per_client_flags_reply(connection,
                                       xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD,
                                                                detectable, detectable, 0, 0, 0),
                                       nullptr),
        &free);
    return reply && (reply->value & detectable);
}

bool HeldKeys::Follow(QKeyEvent& key)
{
    const bool press = key.type() == QEvent::KeyPress;
    const quint32 code = key.nativeScanCode();
    if (!releasesAreReal_ || code == 0)
        return press && key.isAutoRepeat();
    const bool repeat = press && !held_.insert(code).second;
    if (!press)
        held_.erase(code);
    KeyEvent::SetAutoRepeat(key, repeat);
    return repeat;
}
