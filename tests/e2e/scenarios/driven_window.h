// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A built program's window as the scenarios use it, whatever drives it: the Qt program in an X
// server or under a Wayland compositor, the Win32 program under Wine. Input goes in as a person
// gives it; what a scenario checks is read back as each driver can: the Qt drivers from the
// screen's pixels, the Wine driver also from the window's own Win32 state.

#include "expected_layout.h"
#include "x11_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A colour that the tests expect (of the layout or the variant) as the screen's pixels give it.
constexpr Rgb8 ToRgb8(Rgb colour)
{
    return {colour.Red, colour.Green, colour.Blue};
}

// The colours on the screen that belong to no control's row: the picture's ground, the frames,
// the empty gauge.
namespace screen_colours {
inline constexpr Rgb8 Black = ToRgb8(layout_colours::Black), White = ToRgb8(layout_colours::White),
                      Silver = ToRgb8(layout_colours::Silver);
} // namespace screen_colours

class DrivenWindow {
public:
    virtual ~DrivenWindow() = default;

    // The window shown and painted.
    virtual bool Started() = 0;
    virtual const ExpectedVariant& Variant() const = 0;

    // Whether the window is active once shown, the focus in X1. Under X with no window manager
    // nothing activates it until it is given the X input focus.
    virtual bool ActiveOnceShown() const { return true; }
    // Activates the window as a person would and waits for the focus in X1, where it goes
    // first.
    virtual testing::AssertionResult TakeTheKeyboard() = 0;
    // Keys by X keysym name, such as "Tab", "Return", "space", "KP_Enter", "0".
    virtual void Key(const std::string& keysym, bool shift = false, bool control = false) = 0;
    // A key with modifier keys held around it, such as "Alt_L".
    virtual void Chord(const std::vector<std::string>& held, const std::string& keysym) = 0;
    virtual void Type(const std::string& asciiText) = 0;
    // A click in the middle of the control's designed place.
    virtual void Click(ControlId control) = 0;
    // Another window takes the activation, and the window is made active again.
    virtual testing::AssertionResult LeaveAndComeBack() = 0;
    // Whether LeaveAndComeBack can tell that the window has gone inactive while no control
    // shows the focus. The Qt program under X notices the X focus leaving only after a moment,
    // and with no control focused its screen does not show when it has; the X driver sees the
    // focus come to X1 once graded in clicks made while another window is active instead.
    virtual bool SeesInactivityWithoutFocus() const { return true; }
    // The desktop's close request: the title bar's close button.
    virtual testing::AssertionResult RequestClose() = 0;
    virtual bool Running() = 0;
    virtual std::optional<int> WaitForExit() = 0;

    // A pixel of the client area, in client pixels.
    virtual Rgb8 Pixel(int x, int y) = 0;
    // The control that shows the focus: its name, "" for none, "several" if more do.
    virtual std::string Focused() = 0;
    // Whether the edit box shows any text.
    virtual bool ShowsText(ControlId edit) = 0;
    // Whether the button is shown.
    virtual bool Shown(ControlId button) = 0;
    // Waits for the grade that this many right answers earn, with Exit, and checks it as
    // closely as the driver reads the window: the Qt drivers see the grade's maroon letters,
    // which tell that a grade stands but not which; the Wine driver reads the grade's text, the
    // buttons' states and the window's activation, and for all answers right or none, the
    // gauge's text and every pixel of it.
    virtual testing::AssertionResult GradeComes(int right) = 0;

    // The Wine driver reads the controls' texts; the Qt drivers read pixels alone, and a
    // scenario checks a text only where it is read.
    virtual bool ReadsTexts() const { return false; }
    virtual std::string Text(ControlId) { return {}; }
};

// The window of the program under test, started for one test; each test program defines it
// with its own driver.
std::unique_ptr<DrivenWindow> StartDrivenWindow();
