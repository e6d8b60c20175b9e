// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Driving the backend's windows inside the test's own process as a student would: keys and
// clicks go in through the system's input (SendInput), as a keyboard and a mouse give them, and
// come out through the program's own event loop handling.

#include "windows_api.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Handles what is queued for the thread's windows, as the program's event loop does, until
// nothing more arrives for a moment.
void Pump();

// A key pressed and released while the modifiers are held, then handled. An extended key is the
// one of a pair that lies apart: the keypad's Enter, the arrows beside it.
enum class KeyOf { Main, Extended };
void Tap(WORD key, const std::vector<WORD>& modifiers = {}, KeyOf which = KeyOf::Main);
// Keys typed one after another before any is handled, as a quick typist's reach the window
// while it is busy: a menu that the first opens takes the others.
struct Stroke {
    WORD Key;
    std::vector<WORD> Held{};
    KeyOf Which = KeyOf::Main;
};
void Tap(const std::vector<Stroke>& strokes);
// The keys sent, and left for an event loop of the test's own to handle.
void Queue(const std::vector<Stroke>& strokes);
// A key held down: first its press, then as many repeats of it as the keyboard sends, then its
// release; handled after each.
void Hold(WORD key, int repeats);
// Characters typed as a keyboard layout gives them.
void Type(std::wstring_view text);

// A left click at a point of the window's client area (its middle by default), then handled.
void Click(HWND window);
void Click(HWND window, POINT at);
// A click at a point of the screen, left for an event loop of the test's own to handle.
void QueueClick(POINT onScreen);
// A turn of the mouse wheel over the window, away from the student (positive) or towards.
void Wheel(HWND window, int notches);

// Makes the window the one the keyboard types into, and waits until the system says it is.
bool Activate(HWND window);

// Another top-level window of the desktop, for the test's window to lose the activation to.
class OtherWindow {
public:
    OtherWindow();
    ~OtherWindow();
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;
    HWND Handle() const { return window_; }

private:
    HWND window_;
};

// What the window shows of itself on the screen, in its client area: what it has painted so far.
struct Shot {
    int Width = 0, Height = 0;
    std::vector<std::uint32_t> Pixels; // 0x00RRGGBB, row by row
    std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
    friend bool operator==(const Shot&, const Shot&) = default;
};
Shot Capture(HWND window);
