// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the Windows programs' start-up: a bare Win32 window with the programs'
// client size showing one label of Russian text in the window's face, and nothing else.
#include <windows.h>

namespace {

// Shows one top-level window with a static label in it and pumps messages until it is destroyed.
// The class is registered before the window is created, and the label has its font before the
// window is shown. Destroying the window posts the quit message that ends the loop in main.
LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int main()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // A class brush given as a system colour is its index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"BaselineWindow";
    RegisterClassW(&windowClass);

    RECT outer{0, 0, 585, 337};
    // Grows the client rectangle by frame and caption, which makes left and top negative, hence
    // the differences below.
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
    const HWND window =
        CreateWindowExW(0, windowClass.lpszClassName, L"Базовое окно", WS_OVERLAPPEDWINDOW,
                        CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                        outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
    const HWND label =
        CreateWindowExW(0, L"STATIC", L"Осталось вопросов", WS_CHILD | WS_VISIBLE | SS_NOPREFIX,
                        416, 216, 128, 16, window, nullptr, instance, nullptr);
    // A negative height asks for 11-pixel characters, not an 11-pixel cell.
    const HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH, L"MS Sans Serif");
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ShowWindow(window, SW_SHOWDEFAULT);

    MSG message;
    // Zero means the quit message and -1 an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The label uses the font without owning it, so it is freed only after the loop.
    DeleteObject(font);
    return static_cast<int>(message.wParam);
}
