// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The system's interface, without the macro that would rename the canvas's DrawText to an ANSI
// or wide function: the backend calls the wide functions by their own names.

#include <windows.h>

#undef DrawText
