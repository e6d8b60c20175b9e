// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_failure.h"

#include "application.h"

#include <string>

namespace {

// With the system's error number, for whoever looks into it on that machine.
[[noreturn]] void CannotOpenWindow(const std::wstring& refusal)
{
    const DWORD error = GetLastError();
    // The number spelt by hand: std::to_wstring brings some 24 KB of the C library's formatting.
    std::wstring number;
    for (DWORD rest = error; number.empty() || rest; rest /= 10)
        number.insert(number.begin(), static_cast<wchar_t>(L'0' + rest % 10));
    const std::wstring line =
        L"Не удалось открыть окно: " + refusal + L" (ошибка " + number + L").";
    MessageBoxW(nullptr, line.c_str(), nullptr, MB_OK | MB_ICONERROR);
    ExitProcess(NoDisplayExitCode);
}

} // namespace

ATOM RegisterClassOrEnd(const WNDCLASSEXW& windowClass)
{
    const ATOM atom = RegisterClassExW(&windowClass);
    if (!atom)
        CannotOpenWindow(std::wstring(L"система не зарегистрировала класс окон ") +
                         windowClass.lpszClassName);
    return atom;
}

HWND CreateWindowOrEnd(DWORD extendedStyle, const wchar_t* windowClass, DWORD style, int x, int y,
                       int width, int height, HWND parent, HMENU menu, void* creation)
{
    const HWND window = CreateWindowExW(extendedStyle, windowClass, L"", style, x, y, width, height,
                                        parent, menu, GetModuleHandleW(nullptr), creation);
    if (!window)
        CannotOpenWindow(std::wstring(L"система не создала окно класса ") + windowClass);
    return window;
}
