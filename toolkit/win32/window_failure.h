// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the system refuses the program a window class or a window, no window can be opened: the
// program says why in one line, in a message box (a windowed program has no console to say it
// on), and exits with NoDisplayExitCode, as it does where no display answers.

#include "windows_api.h"

// The class's atom, or else the program ends.
ATOM RegisterClassOrEnd(const WNDCLASSEXW& windowClass);
// The window made, or else the program ends; a child's id goes in as its menu, as in
// CreateWindowExW.
HWND CreateWindowOrEnd(DWORD extendedStyle, const wchar_t* windowClass, DWORD style, int x, int y,
                       int width, int height, HWND parent, HMENU menu, void* creation);
