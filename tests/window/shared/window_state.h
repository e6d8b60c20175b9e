// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's three states and one check of each, and the answers to the question shown, for
// the window's cases on either backend. Call CheckState through SHARED_STEP.

#include "backend_harness.h"
#include "expected_variant.h"

#include <string>

enum class WindowState { Ready, Testing, Graded };

// Cases that type into the edit boxes themselves say so: then the boxes' texts are theirs, and
// only the buttons, the grade and the gauge are checked.
enum class FieldsAre { AsTheProgramLeftThem, TypedInto };

template <WindowHarness H>
void CheckState(const H& h, WindowState state, FieldsAre fields = FieldsAre::AsTheProgramLeftThem)
{
    const bool ready = state == WindowState::Ready;
    const bool graded = state == WindowState::Graded;
    SHARED_ASSERT(h.WindowShown());
    SHARED_EXPECT(h.Shown(BitBtn1));
    SHARED_EXPECT_EQ(h.Enabled(BitBtn1), ready);
    SHARED_EXPECT_EQ(h.Shown(BitBtn2), !ready);
    SHARED_EXPECT_EQ(h.Enabled(BitBtn2), !graded);
    SHARED_EXPECT_EQ(h.Shown(Button1), graded);
    SHARED_EXPECT_EQ(h.Enabled(Button1), ready || graded);
    const std::string prefix = "Ваша оценка - ";
    const std::string grade = h.Text(Label6);
    SHARED_EXPECT_EQ(graded ? grade.substr(0, prefix.size()) : grade, graded ? prefix : "");
    if (ready)
        SHARED_EXPECT_EQ(h.Progress(), 0);
    SHARED_EXPECT(h.Progress() >= 0 && h.Progress() <= 100);
    for (ControlId edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
        SHARED_EXPECT(h.Enabled(edit) && !h.ReadOnly(edit));
    if (fields == FieldsAre::TypedInto)
        return;

    for (ControlId edit : {Edit1, Edit2, Edit3, Edit4}) {
        const std::string digit = h.Text(edit);
        if (state == WindowState::Testing)
            SHARED_EXPECT(digit == "0" || digit == "1");
        else
            SHARED_EXPECT_EQ(digit, "");
    }
    if (ready)
        SHARED_EXPECT_EQ(h.Text(Edit6), "");
    if (graded) {
        SHARED_EXPECT_EQ(h.Text(Edit5), "");
        SHARED_EXPECT_EQ(h.Text(Edit6), "0");
    }
}

// The answers to the question the window shows, from the digits X1..X4 show and the variant's
// table.
template <WindowHarness H> std::string RightAnswer(const H& h)
{
    int row = 0;
    for (ControlId edit : {Edit1, Edit2, Edit3, Edit4})
        row = row * 2 + (h.Text(edit) == "1" ? 1 : 0);
    return std::string(1, Expected().TruthTable[row]);
}

template <WindowHarness H> std::string WrongAnswer(const H& h)
{
    return RightAnswer(h) == "1" ? "0" : "1";
}
