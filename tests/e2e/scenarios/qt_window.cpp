// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_window.h"

namespace {

// Reads focus, text, buttons and the grade from whole frames of the window's pixels, comparing
// colours at places taken from this layout. FocusFrameInX1 has to succeed before FocusedOn can
// name a control, because it learns the colour FocusedOn looks for. The waiting methods take a new
// frame on each try.
const ExpectedControls layout = ExpectedLayout("");

// Where a control that can hold the focus shows it: the middle of an edit box's left edge, or
// of a button's top edge, takes the focus frame's colour.
int ProbeX(const ExpectedControl& control)
{
    return control.IsButton() ? control.CentreX() : control.Left;
}
int ProbeY(const ExpectedControl& control)
{
    return control.IsButton() ? control.Top : control.CentreY();
}

} // namespace

Screen::Screen(std::vector<Rgb8> pixels, int width) : pixels_(std::move(pixels)), width_(width) {}

Rgb8 Screen::At(int x, int y) const
{
    // A default Screen has width 0; its height becomes 0 without a division, so every point lies
    // outside it.
    const int height = width_ ? static_cast<int>(pixels_.size()) / width_ : 0;
    if (x < 0 || y < 0 || x >= width_ || y >= height)
        return {-1, -1, -1};
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

bool Screen::ShowsText(const ExpectedControl& box) const
{
    int columns = 0;
    // The inset leaves out the box's edges, where the focus frame shows. The break counts a column
    // once, so a cursor two columns wide stays below the three needed.
    for (int x = box.Left + 2; x < box.Left + box.Width - 2; ++x)
        for (int y = box.Top + 3; y < box.Top + box.Height - 3; ++y)
            if (const Rgb8 p = At(x, y);
                p.Red >= 0 && p.Red < 160 && p.Green < 160 && p.Blue < 160) {
                ++columns;
                break;
            }
    return columns >= 3;
}

std::string QtWindow::FocusedOn(const Screen& screen) const
{
    std::string focused;
    for (const ControlId id : TabOrder())
        if (screen.At(ProbeX(layout[id]), ProbeY(layout[id])) == focusColour_)
            focused = focused.empty() ? std::string(layout[id].Name) : "several";
    return focused;
}

bool QtWindow::GradeShownOn(const Screen& screen) const
{
    const ExpectedControl& exit = layout[Button1];
    // An empty screen passes this test, as (-1, -1, -1) is not the form's colour, but the scan
    // below then finds no letters.
    if (screen.At(exit.CentreX(), exit.CentreY()) == FormColour())
        return false;
    const ExpectedControl& grade = layout[Label6];
    // Samples five rows, Top + 10 to Top + 26; one pixel of exactly the font's colour is enough.
    for (int y = grade.Top + 10; y < grade.Top + 30; y += 4)
        for (int x = grade.Left; x < grade.Left + 192; ++x)
            if (screen.At(x, y) == ToRgb8(*grade.Font->Colour))
                return true;
    return false;
}

Rgb8 QtWindow::FormColour() const
{
    return ToRgb8(Variant().Color);
}

bool QtWindow::ShowsText(ControlId edit)
{
    return Now().ShowsText(layout[edit]);
}

bool QtWindow::Shown(ControlId button)
{
    return Now().At(layout[button].CentreX(), layout[button].CentreY()) != FormColour();
}

testing::AssertionResult QtWindow::GradeComes(int)
{
    if (WaitUntil([&] { return GradeShownOn(Now()); }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no grade";
}

testing::AssertionResult QtWindow::FocusFrameInX1()
{
    const ExpectedControl &edit1 = layout[Edit1], &edit2 = layout[Edit2];
    if (WaitUntil([&] {
            const Screen screen = Now();
            // Stored anew on each try, so X1's plain edge is overwritten once the frame shows
            // there.
            focusColour_ = screen.At(ProbeX(edit1), ProbeY(edit1));
            return screen.Valid() && screen.At(ProbeX(edit2), ProbeY(edit2)) != focusColour_;
        }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the window did not take the keyboard";
}

std::unique_ptr<DrivenWindow> StartDrivenWindow()
{
    // Ownership passes to the base pointer, whose virtual destructor destroys the driver.
    return StartQtWindow();
}
