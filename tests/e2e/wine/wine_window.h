// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One Windows program running under Wine in the rig's X server, used from Linux as a person
// would use it: real pointer and key events through XTEST, pixels read from the X server, and
// what the window holds read back through Win32 by the probe (window_probe.cpp), a Windows
// program of the same Wine session that answers over a pipe.

#include "x11_driver.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The grade the window shows for this many right answers.
inline std::string GradeFor(int right)
{
    const int grade = right >= 15 ? 5 : right >= 13 ? 4 : right >= 10 ? 3 : 2;
    return "Ваша оценка - " + std::to_string(grade);
}

struct WindowRect {
    int Left, Top, Right, Bottom; // Right and Bottom just outside, as Win32 gives them
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

struct ChildWindow {
    int Id = 0;
    std::string Class;
    bool Enabled = false, Visible = false, Focused = false;
    WindowRect Place{}; // in the form's client pixels, borders included
    std::string Text;
};

// The form and its child windows as Win32 reports them, the children in the order of their
// creation, which their ids follow.
struct FormReading {
    std::string Caption;
    WindowRect Frame{};           // the outer rectangle on the screen
    int ClientX = 0, ClientY = 0; // the client area's origin on the screen
    int ClientWidth = 0, ClientHeight = 0;
    bool HorizontalScrollBar = false, VerticalScrollBar = false;
    bool Active = false;     // the active window of its thread
    bool Foreground = false; // the system's foreground window
    std::vector<ChildWindow> Children;
    std::vector<int> ZOrder; // the children's ids in their Z order, which screen readers follow

    // The index of the child that holds the keyboard focus; nothing when none does.
    std::optional<int> Focused() const;
};

// A Windows program run under the rig's Wine (GATEDRILL_WINE_RUN, GATEDRILL_WINE_FOLDER), as
// the command that runs it.
std::vector<std::string> UnderWine(const std::string& program);

// The probe as a child process, commands written to its standard input, answers read back.
class WindowProbe {
public:
    WindowProbe(const std::vector<std::string>& command);
    ~WindowProbe();
    WindowProbe(const WindowProbe&) = delete;
    WindowProbe& operator=(const WindowProbe&) = delete;

    // The answer's lines: one for most commands, up to "end" for "read".
    std::vector<std::string> Ask(const std::string& command);
    // The answer's lines up to the "end" that closes every answer of the reader client.
    std::vector<std::string> AskUntilEnd(const std::string& command);

private:
    std::string Line();
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    std::string pending_;
};

// The window's pixels at one moment, addressed in client pixels; the frame and the scroll bars
// lie at negative coordinates or beyond the client area's size.
class Screenshot {
public:
    Screenshot(std::vector<Rgb8> pixels, int width, int height, int clientLeft, int clientTop);
    // (-1, -1, -1) outside the window.
    Rgb8 At(int x, int y) const;

private:
    std::vector<Rgb8> pixels_;
    int width_, height_, clientLeft_, clientTop_;
};

class WineWindow {
public:
    // Starts GATEDRILL_PROGRAM and the probe under the rig (GATEDRILL_WINE_RUN,
    // GATEDRILL_WINE_FOLDER), finds the window with the variant's caption and waits until it
    // is shown and painted.
    WineWindow();
    ~WineWindow();

    bool Started() const { return window_ != 0; }
    XClient& X() { return x_; }
    XWindowId Window() const { return window_; }
    ChildProcess& Program() { return *program_; }

    FormReading Read();
    // Reads until the condition holds or the timeout passes; the last reading either way.
    FormReading ReadUntil(const std::function<bool(const FormReading&)>& condition,
                          std::chrono::milliseconds timeout = 10s);
    // Posts WM_CLOSE, or WM_SYSCOMMAND with SC_CLOSE.
    void PostClose();
    void PostSystemClose();

    // A pixel of the client area, in client pixels.
    Rgb8 Pixel(int x, int y);
    Screenshot Capture();
    // A click at a point of the client area.
    void Click(int x, int y);
    // The frame's bottom-right corner dragged with the pointer until the window's outer size is
    // this, as a person resizes it.
    void DragCornerTo(int width, int height);
    // A click on the title bar, which activates the window and gives it the keyboard. (Wine's
    // windows without a window manager wait for one to offer them the focus; a bare X focus
    // change does not activate them.)
    void ClickTitleBar();

private:
    XClient x_;
    std::unique_ptr<ChildProcess> program_;
    std::unique_ptr<WindowProbe> probe_;
    XWindowId window_ = 0;
    int clientLeft_ = 0, clientTop_ = 0; // the client area's origin in the X window
};
