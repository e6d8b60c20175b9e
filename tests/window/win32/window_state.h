// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's three states as its controls' windows show them, and the answers to the question
// shown, shared by the window's tests on the Win32 backend. Call CheckState through
// ASSERT_NO_FATAL_FAILURE.

#include "expected_variant.h"
#include "form1.h"
#include "win32/native.h"
#include "win32_text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

enum class WindowState { Ready, Testing, Graded };

inline std::wstring TextOf(const TControl* control)
{
    return WindowText(Handle(control));
}

inline bool Shown(const TControl* control)
{
    return IsWindowVisible(Handle(control));
}

inline bool Enabled(const TControl* control)
{
    return IsWindowEnabled(Handle(control));
}

inline void CheckState(const TForm1& form, WindowState state)
{
    const bool ready = state == WindowState::Ready;
    const bool graded = state == WindowState::Graded;
    ASSERT_TRUE(IsWindowVisible(Handle(&form)));
    EXPECT_TRUE(Shown(form.BitBtn1));
    EXPECT_EQ(Enabled(form.BitBtn1), ready);
    EXPECT_EQ(Shown(form.BitBtn2), !ready);
    EXPECT_EQ(Enabled(form.BitBtn2), !graded);
    EXPECT_EQ(Shown(form.Button1), graded);
    EXPECT_EQ(Enabled(form.Button1), ready || graded);
    const std::wstring grade = TextOf(form.Label6);
    EXPECT_EQ(grade.starts_with(L"Ваша оценка - "), graded) << Utf8(grade);
    EXPECT_TRUE(graded || grade.empty()) << Utf8(grade);
    if (ready) {
        EXPECT_EQ(form.Gauge1->Progress(), 0);
    }
    for (const TEdit* edit :
         {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6})
        EXPECT_TRUE(Enabled(edit) && !(GetWindowLongW(Handle(edit), GWL_STYLE) & ES_READONLY));
    for (const TEdit* edit : {form.Edit1, form.Edit2, form.Edit3, form.Edit4}) {
        const std::wstring digit = TextOf(edit);
        EXPECT_TRUE(state == WindowState::Testing ? digit == L"0" || digit == L"1" : digit.empty())
            << Utf8(digit);
    }
    if (ready) {
        EXPECT_EQ(TextOf(form.Edit6), L"");
    }
    if (graded) {
        EXPECT_EQ(TextOf(form.Edit5), L"");
        EXPECT_EQ(TextOf(form.Edit6), L"0");
    }
}

// The answers to the question the window shows, from the digits X1..X4 show and the variant's
// table.
inline std::wstring RightAnswer(const TForm1& form)
{
    int row = 0;
    for (const TEdit* edit : {form.Edit1, form.Edit2, form.Edit3, form.Edit4})
        row = row * 2 + (TextOf(edit) == L"1" ? 1 : 0);
    return std::wstring(1, static_cast<wchar_t>(Expected().TruthTable[row]));
}

inline std::wstring WrongAnswer(const TForm1& form)
{
    return RightAnswer(form) == L"1" ? L"0" : L"1";
}
