// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32_input.h"

#include "win32_canvas.h"
#include "win32_form.h"

#include <vector>

namespace {

// One half of a keystroke. The scan code is looked up from the virtual key so that the message
// carries both, and the extended flag tells apart keys that share a virtual key, as the two Enters
// share VK_RETURN.
INPUT KeyInput(WORD key, bool up, KeyOf which = KeyOf::Main)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags =
        (up ? KEYEVENTF_KEYUP : 0) | (which == KeyOf::Extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

// One SendInput call keeps the events together, with no other input between them. By the return
// the thread's windows have handled them.
void Send(std::vector<INPUT> inputs)
{
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Pump();
}

// Mouse positions as SendInput takes them: 0..65535 across the screen.
INPUT MouseInput(POINT at, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    // MulDiv rounds to the nearest unit, which can fall just short of the pixel; the one added
    // lands inside it. On a screen 1024 wide, x = 512 gives 32768 + 1 = 32769.
    input.mi.dx = MulDiv(at.x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
    input.mi.dy = MulDiv(at.y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
    input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | flags;
    return input;
}

INPUT MouseInput(HWND window, POINT at, DWORD flags)
{
    ClientToScreen(window, &at);
    return MouseInput(at, flags);
}

LRESULT CALLBACK OtherProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

// Timers tick on for as long as the mouse rests on a control (the system tracks its hovering
// that way): handled, but not waited for.
void Pump()
{
    constexpr UINT systemTimer = 0x118;
    // Ends after three waits in a row with nothing but timers between them, about 30 ms; any other
    // message starts the count again.
    for (int quiet = 0; quiet < 3;) {
        MSG message;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message != WM_TIMER && message.message != systemTimer)
                quiet = 0;
            // A quit message is taken off the queue and dropped, so it ends neither the pumping
            // nor the test.
            if (message.message != WM_QUIT)
                HandleMessage(message);
            continue;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        ++quiet;
    }
}

void Tap(WORD key, const std::vector<WORD>& modifiers, KeyOf which)
{
    Tap({Stroke{key, modifiers, which}});
}

void Tap(const std::vector<Stroke>& strokes)
{
    Queue(strokes);
    Pump();
}

void Queue(const std::vector<Stroke>& strokes)
{
    // All strokes go into one SendInput call, so the whole sequence is waiting before the first
    // key is handled.
    std::vector<INPUT> inputs;
    for (const Stroke& stroke : strokes) {
        for (WORD modifier : stroke.Held)
            inputs.push_back(KeyInput(modifier, false));
        inputs.push_back(KeyInput(stroke.Key, false, stroke.Which));
        inputs.push_back(KeyInput(stroke.Key, true, stroke.Which));
        // Modifiers come up in the reverse of the order they went down: Ctrl, Shift, key, then
        // Shift up, Ctrl up.
        for (auto modifier = stroke.Held.rbegin(); modifier != stroke.Held.rend(); ++modifier)
            inputs.push_back(KeyInput(*modifier, true));
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void Hold(WORD key, int repeats)
{
    // Press 0 is the key going down, the rest are repeats: repeats = 2 sends three presses and one
    // release.
    for (int press = 0; press <= repeats; ++press)
        Send({KeyInput(key, false)});
    Send({KeyInput(key, true)});
}

void Type(std::wstring_view text)
{
    // Each UTF-16 unit goes in as a character with no virtual key, so the keyboard layout in use
    // does not matter.
    for (wchar_t letter : text) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wScan = letter;
        down.ki.dwFlags = KEYEVENTF_UNICODE;
        INPUT up = down;
        up.ki.dwFlags |= KEYEVENTF_KEYUP;
        Send({down, up});
    }
}

void Click(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    Click(window, {client.right / 2, client.bottom / 2});
}

void Click(HWND window, POINT at)
{
    // The move is handled by itself first, so the window knows of the mouse before the button goes
    // down.
    Send({MouseInput(window, at, 0)});
    Send({MouseInput(window, at, MOUSEEVENTF_LEFTDOWN)});
    Send({MouseInput(window, at, MOUSEEVENTF_LEFTUP)});
}

void QueueClick(POINT onScreen)
{
    INPUT inputs[] = {MouseInput(onScreen, 0), MouseInput(onScreen, MOUSEEVENTF_LEFTDOWN),
                      MouseInput(onScreen, MOUSEEVENTF_LEFTUP)};
    SendInput(3, inputs, sizeof(INPUT));
}

void Wheel(HWND window, int notches)
{
    RECT client;
    GetClientRect(window, &client);
    INPUT input = MouseInput(window, {client.right / 2, client.bottom / 2}, MOUSEEVENTF_WHEEL);
    // A turn towards the student is negative and keeps its sign bits in the unsigned field: -1
    // notch is stored as -120.
    input.mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
    Send({input});
}

bool Activate(HWND window)
{
    // The first attempt is made even if the window is already in front; at most 50 are made in
    // all.
    for (int attempt = 0; attempt == 0 || (attempt < 50 && GetForegroundWindow() != window);
         ++attempt) {
        SetForegroundWindow(window);
        Pump();
    }
    // The foreground window is the whole desktop's, the active one this thread's; both must agree.
    return GetForegroundWindow() == window && GetActiveWindow() == window;
}

OtherWindow::OtherWindow()
{
    // A class name can be registered once in a process, so every OtherWindow shares this one
    // registration.
    static const ATOM windowClass = [] {
        WNDCLASSEXW other{};
        other.cbSize = sizeof other;
        other.lpfnWndProc = OtherProcedure;
        other.hInstance = GetModuleHandleW(nullptr);
        other.lpszClassName = L"GatedrillTestOther";
        return RegisterClassExW(&other);
    }();
    window_ = CreateWindowExW(0, MAKEINTATOM(windowClass), L"other", WS_OVERLAPPEDWINDOW, 700, 500,
                              200, 150, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(window_, SW_SHOW);
    Activate(window_);
}

OtherWindow::~OtherWindow()
{
    // Pumping afterwards lets the remaining windows handle the change of activation before the
    // test goes on.
    DestroyWindow(window_);
    Pump();
}

Shot Capture(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    Bitmap copy(client.right, client.bottom);
    // Copies what is already on the screen and asks for no repaint, so painting still due does not
    // show.
    const HDC screen = GetDC(window);
    BitBlt(copy.Dc(), 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    ReleaseDC(window, screen);
    Shot shot{client.right, client.bottom, {}};
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            shot.Pixels.push_back(copy.Pixel(x, y));
    return shot;
}
