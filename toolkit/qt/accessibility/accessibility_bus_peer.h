// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>

// Whether the bus listening on a Unix socket (given as AccessibilityBusSocket gives it) is this
// user's own and answers as a bus does, all within the patience given: the socket's file, where
// it has one, and the process listening on it are this user's; the bus takes this user in (the
// EXTERNAL authentication that libdbus offers first) and replies to the Hello that every client
// begins with. A bus that anyone else runs could drive the program for them, and libdbus waits
// for a bus's answers without end.
bool OwnBusAnswers(const std::string& socket, std::chrono::milliseconds patience);
