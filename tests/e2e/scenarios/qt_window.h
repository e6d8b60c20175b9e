// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the two Qt drivers share: the window read back from its pixels alone, a whole frame at
// a time, so that what a scenario checks at once comes from one moment.

#include "driven_window.h"

// The window's pixels at one moment, in client pixels; (-1, -1, -1) outside them.
class Screen {
public:
    Screen() = default;
    Screen(std::vector<Rgb8> pixels, int width);
    bool Valid() const { return !pixels_.empty(); }
    Rgb8 At(int x, int y) const;
    // Letters in the box: dark pixels in more columns than a text cursor takes.
    bool ShowsText(const ExpectedControl& box) const;

private:
    std::vector<Rgb8> pixels_;
    int width_ = 0;
};

class QtWindow : public DrivenWindow {
public:
    virtual Screen Now() = 0;
    // The control that shows the focus frame on this screen; see Focused.
    std::string FocusedOn(const Screen& screen) const;
    // Whether the screen shows the grade: its maroon letters at the top left, and Exit over the
    // window's colour.
    bool GradeShownOn(const Screen& screen) const;
    Rgb8 FormColour() const;

    // A text of 4 MiB put where Ctrl+V finds it, and pasted into the focused field: through
    // the X clipboard, served anew for each paste, or through the program's own, the text made
    // in X1 by copying it and pasting it after itself.
    virtual void OfferLongText() = 0;
    virtual testing::AssertionResult PasteLongText() = 0;

    Rgb8 Pixel(int x, int y) override { return Now().At(x, y); }
    std::string Focused() override { return FocusedOn(Now()); }
    bool ShowsText(ControlId edit) override;
    bool Shown(ControlId button) override;
    testing::AssertionResult GradeComes(int right) override;

protected:
    // Waits until the focus frame shows in X1 alone, and learns its colour, which is the
    // program's own whatever the desktop's palette.
    testing::AssertionResult FocusFrameInX1();

private:
    Rgb8 focusColour_{-1, -1, -1};
};

// The window of the Qt program under test, started for one test; each Qt test program defines
// it with its own driver, and it is the program's DrivenWindow too.
std::unique_ptr<QtWindow> StartQtWindow();
