// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's focus, keyboard and lettering as the layout's table gives them, on either
// backend. Each backend's form_layout_test registers the cases of these lists.

#include "backend_harness.h"
#include "expected_variant.h"

#include <cstdint>
#include <string>
#include <utility>

#define FORM_LAYOUT_CASES(CASE)                                                                    \
    CASE(FocusStartsInEdit1AndTabSkipsHiddenButtons)                                               \
    CASE(ArrowsOnAButtonMoveAlongTheTabOrder)                                                      \
    CASE(FocusReturnsWhenTheWindowIsActiveAgain)                                                   \
    CASE(TypedTextIsKeptInAnyField)                                                                \
    CASE(FontsAreTheLayouts)                                                                       \
    CASE(ColoursOnTheScreen)
#define FORM_LAYOUT_TABLE_CASES(CASE) CASE(HowTheFocusArrivesDecidesTheSelection, WaysOfTheFocus)

namespace form_layout {

template <WindowHarness H> void FocusStartsInEdit1AndTabSkipsHiddenButtons(H& h)
{
    SHARED_EXPECT_EQ(h.Focus(), Edit1);
    for (ControlId next : {Edit2, Edit3, Edit4, BitBtn1, Edit5, Edit6, Edit1}) {
        h.Tap(Key::Tab);
        SHARED_EXPECT_EQ(h.Focus(), next);
    }
    for (ControlId previous : {Edit6, Edit5, BitBtn1, Edit4}) {
        h.Tap(Key::Tab, Held::Shift);
        SHARED_EXPECT_EQ(h.Focus(), previous);
    }
}

template <WindowHarness H> void ArrowsOnAButtonMoveAlongTheTabOrder(H& h)
{
    for (const auto& [key, next] : {std::pair(Key::Right, Edit5), std::pair(Key::Down, Edit5),
                                    std::pair(Key::Left, Edit4), std::pair(Key::Up, Edit4)}) {
        h.GiveFocus(BitBtn1);
        SHARED_ASSERT_EQ(h.Focus(), BitBtn1);
        h.Tap(key);
        SHARED_EXPECT_EQ(h.Focus(), next);
    }
}

// Coming back from another window returns the focus to the control that had it; with no
// control focused, to the first in the tab order.
template <WindowHarness H> void FocusReturnsWhenTheWindowIsActiveAgain(H& h)
{
    h.Tap(Key::Tab);
    h.Tap(Key::Tab);
    SHARED_ASSERT_EQ(h.Focus(), Edit3);
    SHARED_STEP(h.ActivateAnotherWindow());
    SHARED_STEP(h.ActivateAgain());
    SHARED_EXPECT_EQ(h.Focus(), Edit3);

    h.GiveFocus(BitBtn1);
    h.Form().BitBtn1->SetEnabled(false);
    SHARED_EXPECT_EQ(h.Focus(), NoControl);
    SHARED_STEP(h.ActivateAnotherWindow());
    SHARED_STEP(h.ActivateAgain());
    SHARED_EXPECT_EQ(h.Focus(), Edit1);
}

// An edit box entered from the keyboard or by the program selects its whole text, so that what
// is typed replaces it; entered by a click it does not.
struct WayOfTheFocus {
    const char* Name;
    ControlId Field;
    bool Selected;
};

inline constexpr WayOfTheFocus WaysOfTheFocus[] = {
    {"TabFromEdit1", Edit2, true},
    {"ShiftTabFromEdit3", Edit2, true},
    {"StartFocusingTheAnswer", Edit5, true},
    {"AClick", Edit6, false},
};

template <WindowHarness H>
void HowTheFocusArrivesDecidesTheSelection(H& h, const WayOfTheFocus& way)
{
    const std::string name = way.Name;
    h.SetText(way.Field, "10");
    if (name == "TabFromEdit1") {
        h.Tap(Key::Tab);
    } else if (name == "ShiftTabFromEdit3") {
        h.Click(Edit3, 5, 10);
        h.Tap(Key::Tab, Held::Shift);
    } else if (name == "StartFocusingTheAnswer") {
        h.Click(BitBtn1);
    } else {
        h.Click(way.Field, 5, 10);
    }
    SHARED_EXPECT_EQ(h.Focus(), way.Field);
    SHARED_EXPECT_EQ(h.SelectedText(way.Field), way.Selected ? "10" : "");
}

template <WindowHarness H> void TypedTextIsKeptInAnyField(H& h)
{
    for (ControlId edit : {Edit1, Edit4, Edit6}) {
        h.Click(edit);
        h.Type("x 1ж");
        SHARED_EXPECT_EQ(h.Text(edit), "x 1ж");
    }
}

// Each control's lettering in the size, weight and slant that the layout gives it.
template <WindowHarness H> void FontsAreTheLayouts(H& h)
{
    const ExpectedControls layout = ExpectedLayout();
    for (int c = 0; c < ControlCount; ++c) {
        if (!layout[c].Font || !h.TellsItsFont(static_cast<ControlId>(c)))
            continue;
        const ShownFont font = h.FontOf(static_cast<ControlId>(c));
        SHARED_EXPECT_EQ(font.Height, layout[c].Font->Height);
        SHARED_EXPECT_EQ(font.Bold, layout[c].Font->Bold);
        SHARED_EXPECT_EQ(font.Italic, layout[c].Font->Italic);
    }
}

// As the screen shows them: coloured label boxes end exactly where their text does, their
// lettering, where the backend does not smooth it, in its ink and nothing else, and the window's
// colour shows around them, around the picture and beside the gauge's ring.
template <WindowHarness H> void ColoursOnTheScreen(H& h)
{
    const auto client = h.Painted();
    const std::uint32_t window = Packed(Expected().Color);
    const ExpectedControls layout = ExpectedLayout();
    const ExpectedControl& image = layout[Image1];
    for (int c = 0; c < ControlCount; ++c) {
        if (!layout[c].IsLabel())
            continue;
        const Rect box = h.PlaceOf(static_cast<ControlId>(c));
        const std::uint32_t colour = layout[c].Background ? Packed(*layout[c].Background) : window;
        SHARED_EXPECT_EQ(client.At(box.Left, box.Top), colour);
        SHARED_EXPECT_EQ(client.At(box.Left + box.Width - 1, box.Top), colour);
        SHARED_EXPECT_EQ(client.At(box.Left + box.Width, box.Top), window);
        // Below it too, but where the box reaches down to the picture: the empty grade's, one
        // space of a face as high as Win32's.
        if (box.Top + box.Height != image.Top || box.Left >= image.Right())
            SHARED_EXPECT_EQ(client.At(box.Left, box.Top + box.Height), window);
        if constexpr (H::LettersInPureInk) {
            if (layout[c].Text.empty())
                continue;
            const std::uint32_t ink =
                layout[c].Font->Colour ? Packed(*layout[c].Font->Colour) : h.WindowTextColour();
            int inked = 0;
            std::string stray;
            for (int y = box.Top; y < box.Top + box.Height; ++y)
                for (int x = box.Left; x < box.Left + box.Width; ++x) {
                    const std::uint32_t pixel = client.At(x, y);
                    if (pixel != colour && pixel != ink && stray.empty())
                        stray = std::string(layout[c].Name) + " " + std::to_string(x) + "," +
                                std::to_string(y);
                    inked += pixel == ink;
                }
            SHARED_EXPECT_EQ(stray, "");
            SHARED_EXPECT(inked > 10);
        }
    }
    // The grade's label, empty, shows the window across.
    const Rect grade = h.PlaceOf(Label6);
    for (int x = grade.Left; x < grade.Left + grade.Width; ++x)
        SHARED_EXPECT_EQ(client.At(x, grade.Top + 5), window);
    // The strip right of the 359-pixel picture inside the 361-pixel picture area.
    for (int y : {1, 110, 240}) {
        SHARED_EXPECT_EQ(client.At(image.Left + 359, image.Top + y), window);
        SHARED_EXPECT_EQ(client.At(image.Left + 360, image.Top + y), window);
    }
    SHARED_EXPECT_EQ(client.At(image.Left + 358, image.Top + 1), 0xC0C0C0u);
    SHARED_EXPECT_EQ(client.At(image.Left, image.Top + 240), 0xC0C0C0u);
    const ExpectedControl& gauge = layout[Gauge1];
    SHARED_EXPECT_EQ(client.At(gauge.Left, gauge.Top), 0x000000u); // the gauge's ring
    SHARED_EXPECT_EQ(client.At(gauge.Left + 2, gauge.Bottom() - 2), 0xFFFFFFu);
    SHARED_EXPECT_EQ(client.At(gauge.Left - 1, gauge.Top), window);
}

} // namespace form_layout
