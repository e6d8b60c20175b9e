// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

// Whether the Wayland compositor that libwayland finds (WAYLAND_DISPLAY, in the runtime folder
// unless it is a whole path) takes the connection but does not answer within the time given, as
// a frozen one does. A compositor that cannot be reached at all, or that drops the connection,
// is not silent: Qt finds that out by itself at once.
bool WaylandDisplayIsSilent(std::chrono::milliseconds patience);

// Qt waits for good on a Wayland compositor that takes the connection but never answers (a
// frozen one), with no window and no word. Where Qt would try Wayland first, the compositor is
// asked first, with a bound; one that stays silent is passed over as Qt passes over one it
// cannot reach, for the X display where there is one. Where Wayland alone was asked for, the
// start ends in the program's one line. Before Qt starts. A workaround of Qt's Wayland platform
// (6.4 and 6.8), which can go when Qt bounds its first round trip itself.
void PassOverSilentWaylandDisplay();
