// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Workaround of Qt 6.4's Wayland platform (Debian 12), kept until the oldest Qt supported takes
// its Wayland connection down without hanging: the destructor of the application object waits
// for one of its event threads, and that thread waits inside libwayland for a read that no
// other thread will make. On Wayland the process leaves here, once the window and its controls
// are gone, with its exit code, running no more of Qt's teardown (nor the static destructors,
// with those threads still running); the system frees the rest. Elsewhere it returns.
void LeaveAtOnceOnWayland(int exitCode);
