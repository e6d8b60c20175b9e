// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's focus, keyboard and lettering as the layout's table gives them, on either
// backend. Each backend's form_layout_test registers the cases of these lists.

#include "backend_harness.h"

#include <string>
#include <utility>

#define FORM_LAYOUT_CASES(CASE)                                                                    \
    CASE(FocusStartsInEdit1AndTabSkipsHiddenButtons)                                               \
    CASE(ArrowsOnAButtonMoveAlongTheTabOrder)                                                      \
    CASE(FocusReturnsWhenTheWindowIsActiveAgain)                                                   \
    CASE(TypedTextIsKeptInAnyField)                                                                \
    CASE(FontsAreTheLayouts)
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

} // namespace form_layout
