// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the process's environment tells Qt about the user's session as it starts, and what of it
// is put back once Qt has started.
//
// With no session bus, libdbus would start one for the program (dbus-launch, which leaves a bus
// daemon running after the program has gone). An address of no known kind makes it give up at
// once instead; the accessibility bus is then found as the desktop announces it
// (accessibility_bus.h).
//
// While it starts, Qt looks for the user's runtime folder, only to learn whether it runs in a
// Flatpak, and makes the folder (or /tmp/runtime-USER) where there is none. The program keeps
// nothing on disk; where there is no usable folder, Qt is shown /proc instead, where nothing can
// be made. Workarounds of libdbus and Qt (6.4 and 6.8); they can go when both leave a session
// that lacks a bus or a runtime folder alone.

#include <QByteArray>

class SessionFolders {
public:
    // Steers the environment; before Qt's application object is made.
    SessionFolders();
    // Puts back what was steered; once Qt has started.
    void Restore();

private:
    QByteArray runtimeDir_, tempDir_, waylandDisplay_;
    bool steered_ = false;
};

// An address of no known kind, on which libdbus gives up at once.
inline constexpr char NoBusAddress[] = "disabled:";

// Whether the session bus was turned away, so that the accessibility bus is to be found without it.
bool SessionBusTurnedAway();
