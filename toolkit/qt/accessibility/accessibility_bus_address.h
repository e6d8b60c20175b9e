// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Whether an address that the program found for the accessibility bus (not one the person set)
// is of the one kind the accessibility bus publishes: a single Unix socket, named by its path
// or by its abstract name, with at most the server's guid beside it. libdbus goes wherever an
// address leads, and some kinds ("unixexec:") make it start a program; anything else is no bus.
bool IsAccessibilityBusAddress(std::string_view address);

// The socket that an address of that kind names, as a Unix socket's address holds it: the path,
// or a NUL and the abstract name, with the address's escapes undone.
std::string AccessibilityBusSocket(std::string_view address);
