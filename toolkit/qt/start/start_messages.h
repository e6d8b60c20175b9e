// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What Qt says while it connects to the display is held back until the connection stands: a
// start that fails ends in one line of the program's own (its name, "cannot open its window:" and
// the reason) and exit code 2, not in Qt's page of advice on reinstalling; a start that succeeds
// passes every message on as Qt would have printed it. A workaround of Qt (6.4 and 6.8), which
// aborts with advice where no display answers; it can go when Qt says so in one line and exits.

#include <string>

// From here until PassOnStartMessages.
void HoldStartMessages(const std::string& programName);
void PassOnStartMessages();

// Why no window could be opened, for the person who started the program, from the display and
// platform they asked for and what Qt said while it tried.
std::string NoDisplayReason();
// Says so in the program's one line, and exits with NoDisplayExitCode.
[[noreturn]] void CannotOpenWindow(const std::string& reason);
// A platform with no screen (linuxfb with no framebuffer) starts, and Qt gives up only when the
// window is made: once Qt has started, a start with no screen ends here, in the one line.
void RequireScreen();

// While Qt starts steered away from the user's folders (session_folders.h), its complaints
// about them are dropped, not held.
void DropFolderComplaints(bool drop);
