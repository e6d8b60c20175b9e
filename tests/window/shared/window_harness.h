// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window's shared cases ask of a backend: the form made, shown and active; keys pressed
// and controls clicked as a student would; a control's text, state and focus read back from what
// the backend shows. Each backend has one harness, backend_harness.h in its folder (tests/window
// for Qt, tests/window/win32), which the cases include: it meets WindowHarness, and maps the
// checks below to its test framework:
//
//   SHARED_EXPECT(condition), SHARED_EXPECT_EQ(actual, expected)
//       a check; on GoogleTest the case goes on after a failure, on Qt Test it stops;
//   SHARED_ASSERT(condition), SHARED_ASSERT_EQ(actual, expected)
//       a check the rest of the case stands on: the case stops where it fails;
//   SHARED_STEP(call)
//       a helper of the cases called: the case stops where the helper failed.
//
// and registers the cases of a list with its framework, each under its own name:
//
//   SHARED_CASE(suite, name)                  Qt: a slot running suite::name(*harness);
//   SHARED_CASE(fixture, suite, name)         Win32: a TEST_F of the fixture, running
//                                             suite::name(harness);
//   SHARED_TABLE_CASE([fixture,] suite, name, rows)
//                                             suite::name(harness, row) for each row of
//                                             suite::rows, under the row's Name.
//
// What one backend can tell and the other cannot, or does its own way, is named in its harness,
// and the cases test it with if constexpr or take it from there:
//
//   CountsClicks               ClicksOn(button) counts the clicks that reached the button;
//   TellsTheFocusItGivesBack   while another window is active, Focus() is the control the
//                              window gives the focus back to;
//   LettersInPureInk           the labels' lettering is their ink alone, not smoothed, and
//                              WindowTextColour() the ink of those the layout gives none;
//   GaugeValueAsRead(percent)  the gauge's value as a screen reader is given it.
//
// The cases' expectations come from tests/common (the layout's table, the variants' data), never
// from window/.

#include "expected_layout.h"
#include "form1.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where the keyboard's focus is: on one of the controls, on the window with no control focused,
// or out of the window.
constexpr ControlId NoControl = ControlCount;
constexpr ControlId OutOfTheWindow = static_cast<ControlId>(ControlCount + 1);

inline std::string_view NameOf(ControlId control)
{
    if (control == NoControl)
        return "no control";
    if (control == OutOfTheWindow)
        return "out of the window";
    return ExpectedLayout("")[control].Name;
}

// The keys the cases press, as a keyboard sends them: Enter is the main one, KeypadEnter the
// keypad's, OtherEnter the one some keyboards send apart from both (Qt's Key_Enter without the
// keypad's flag; on Windows, whose keyboards have no third Enter, the main one); the arrows are
// the ones apart from the keypad; Letter, the key of a Latin letter.
enum class Key {
    Tab,
    Space,
    Enter,
    KeypadEnter,
    OtherEnter,
    Escape,
    Left,
    Right,
    Up,
    Down,
    Letter
};
enum class Held { Nothing, Shift, Alt };

struct KeyStroke {
    Key Pressed;
    Held With = Held::Nothing;
    char Letter = 0;
};

// A colour as the screen's pixels hold it, 0xRRGGBB. (Win32's Rgb, which packs a colour, hides
// the type's name there.)
constexpr std::uint32_t Packed(struct Rgb colour)
{
    return std::uint32_t(colour.Red) << 16 | std::uint32_t(colour.Green) << 8 | colour.Blue;
}

// The lettering of a control as the backend sets it.
struct ShownFont {
    int Height; // in pixels, without the internal leading
    bool Bold, Italic;
};

template <class H>
concept WindowHarness = requires(H harness, const H& shown, ControlId control, Key key, Held held,
                                 const std::string& text, int x, int y,
                                 const std::vector<KeyStroke>& strokes)
{
    // The window made and shown; true once it is active.
    requires std::same_as<decltype(harness.Open()), bool>;
    requires std::same_as<decltype(harness.Form()), TForm1&>;
    requires std::same_as<decltype(shown.WindowShown()), bool>;
    requires std::same_as<decltype(shown.Active()), bool>;
    // A control's text (UTF-8), whether shown, enabled, read-only (edit boxes), and its
    // selected text (edit boxes); where the focus is.
    requires std::same_as<decltype(shown.Text(control)), std::string>;
    requires std::same_as<decltype(shown.Shown(control)), bool>;
    requires std::same_as<decltype(shown.Enabled(control)), bool>;
    requires std::same_as<decltype(shown.ReadOnly(control)), bool>;
    requires std::same_as<decltype(shown.SelectedText(control)), std::string>;
    // Whether the control's window tells the font it letters in, and the font.
    requires std::same_as<decltype(shown.TellsItsFont(control)), bool>;
    requires std::same_as<decltype(shown.FontOf(control)), ShownFont>;
    requires std::same_as<decltype(shown.Focus()), ControlId>;
    // A control's place and size in the client area, at 96 dpi; the extent of its text in its
    // font (a space's, for no text), which a label takes as its size.
    requires std::same_as<decltype(shown.PlaceOf(control)), Rect>;
    requires std::same_as<decltype(shown.TextExtentOf(control)), Size>;
    // What a screen reader reads as a control's description, and as its value; none is "".
    requires std::same_as<decltype(shown.Description(control)), std::string>;
    requires std::same_as<decltype(shown.ValueRead(control)), std::string>;
    // What a screen reader is given as the gauge's value at that percentage.
    requires std::same_as<decltype(H::GaugeValueAsRead(x)), std::string>;
    // The gauge's progress.
    requires std::same_as<decltype(shown.Progress()), int>;
    // What the window shows in its client area, its pixels as 0xRRGGBB.
    requires std::same_as<decltype(shown.Painted().At(x, y)), std::uint32_t>;
    // A left click in the middle of a control, or at a point of it; a key pressed and released
    // with a modifier held, to whatever has the focus; keys typed one after another, before any
    // is handled where the backend can queue them (Win32), as a quick typist's reach a busy
    // window; text typed, character by character, into what has the focus.
    harness.Click(control);
    harness.Click(control, x, y);
    harness.Tap(key, held);
    harness.TapQuickly(strokes);
    harness.Type(text);
    // A control's text set as a program sets it, not typed; the focus given as the program
    // gives it.
    harness.SetText(control, text);
    harness.GiveFocus(control);
    // A button pressed while another window is active: as a click or the program's press,
    // whichever reaches a window that is not active on the backend.
    harness.PressWhileInactive(control);
    // Another window of the desktop takes the activation, and gives it back.
    harness.ActivateAnotherWindow();
    harness.ActivateAgain();
};
