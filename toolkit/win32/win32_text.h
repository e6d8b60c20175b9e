// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The face's UTF-8 texts and the system's UTF-16 ones.

#include "windows_api.h"

#include <string>
#include <string_view>

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);
// What WM_GETTEXT gives, as a screen reader or another program reads it.
std::wstring WindowText(HWND window);
