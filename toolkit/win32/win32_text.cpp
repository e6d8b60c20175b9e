// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32_text.h"

// Converts text between UTF-8 and UTF-16 by calling the system twice: with no buffer to measure,
// then to fill a string of just that length. Explicit lengths mean that the views need no
// terminator.
std::wstring Wide(std::string_view utf8)
{
    // The system functions fail on a length of zero, so empty text returns before them.
    if (utf8.empty())
        return {};
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
    return wide;
}

std::string Utf8(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(length, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length,
                        nullptr, nullptr);
    return utf8;
}

std::wstring WindowText(HWND window)
{
    // The + 1 below counts the terminator, which lands in the string's own closing null.
    std::wstring text(GetWindowTextLengthW(window), L'\0');
    // The length may be more than the text (a double-byte text measured in bytes), never less.
    text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1));
    return text;
}
