// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend_harness.h"
#include "expected_variant.h"
#include "form1.h"
#include "form_behaviour_cases.h"
#include "win32/native.h"
#include "win32_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

// Whole tests through the real form and its controls' windows: the shared cases, and those of the
// Win32 backend alone. The handlers run as the buttons run them, and the keyboard and the mouse
// where the way in is the point; the expected answers come from the digits the window shows and
// the variant's table.
class FormBehaviourTest : public ShownWindowTest {};

#define CASE(name) SHARED_CASE(FormBehaviourTest, form_behaviour, name)
#define TABLE_CASE(name, rows) SHARED_TABLE_CASE(FormBehaviourTest, form_behaviour, name, rows);
FORM_BEHAVIOUR_CASES(CASE)
FORM_BEHAVIOUR_TABLE_CASES(TABLE_CASE)
#undef CASE
#undef TABLE_CASE

// Another program's posting of the window's destruction to the answer field and to the form
// destroys nothing: the answer typed next is judged as typed, and the window still closes the
// program.
TEST_F(FormBehaviourTest, PostedDestructionLeavesTheAnswerAndTheCloseAsTheyWere)
{
    form->BitBtn1Click();
    ASSERT_EQ(GetFocus(), Handle(form->Edit5));
    PostMessageW(Handle(form->Edit5), WM_NCDESTROY, 0, 0);
    PostMessageW(Handle(form), WM_NCDESTROY, 0, 0);
    Pump();
    harness.Type(RightAnswer(harness));
    Click(Handle(form->BitBtn2));
    EXPECT_EQ(form->Gauge1->Progress(), 6);
    EXPECT_EQ(WindowText(Handle(form->Edit6)), L"15");
    form->Close();
    EXPECT_FALSE(form->Visible());
    MSG quit;
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

enum class FormButton { Start, Answer, Exit };

// A click posted by another program, as the button's notification to the form or as the
// button's own click message, presses a shown and enabled button as any click does, and never
// a hidden or disabled one.
struct PostedClickCase {
    const char* Name;
    bool Graded; // before the test or after the grade
    FormButton Button;
    std::optional<WindowState> After; // nothing: the window has closed
};

const TButton* ButtonOf(const TForm1& form, FormButton button)
{
    switch (button) {
    case FormButton::Start: return form.BitBtn1;
    case FormButton::Answer: return form.BitBtn2;
    case FormButton::Exit: return form.Button1;
    }
    return nullptr;
}

class PostedClickTest : public FormBehaviourTest,
                        public testing::WithParamInterface<std::tuple<PostedClickCase, bool>> {};

TEST_P(PostedClickTest, PressesOnlyAButtonThatCanBePressed)
{
    const auto& [c, asNotification] = GetParam();
    if (c.Graded) {
        form->BitBtn1Click();
        for (int answer = 0; answer < 16; ++answer)
            form->BitBtn2Click();
        ASSERT_NO_FATAL_FAILURE(CheckState(harness, WindowState::Graded));
    }
    const HWND button = Handle(ButtonOf(*form, c.Button));
    if (asNotification)
        PostMessageW(Handle(form), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
    else
        PostMessageW(button, BM_CLICK, 0, 0);
    Pump();
    ASSERT_EQ(form->Visible(), c.After.has_value());
    if (c.After) {
        ASSERT_NO_FATAL_FAILURE(CheckState(harness, *c.After));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PostedClickTest,
    testing::Combine(
        testing::Values(PostedClickCase{"Start", false, FormButton::Start, WindowState::Testing},
                        PostedClickCase{"HiddenAnswer", false, FormButton::Answer,
                                        WindowState::Ready},
                        PostedClickCase{"HiddenExit", false, FormButton::Exit, WindowState::Ready},
                        PostedClickCase{"DisabledStartAfterTheGrade", true, FormButton::Start,
                                        WindowState::Graded},
                        PostedClickCase{"DisabledAnswerAfterTheGrade", true, FormButton::Answer,
                                        WindowState::Graded},
                        PostedClickCase{"ExitAfterTheGrade", true, FormButton::Exit, std::nullopt}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<PostedClickCase, bool>>& info) {
        return std::string(std::get<0>(info.param).Name) +
               (std::get<1>(info.param) ? "Notification" : "ClickMessage");
    });
