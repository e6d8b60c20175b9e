// SPDX-License-Identifier: GPL-3.0-or-later
#include "annotations.h"
#include "expected_variant.h"
#include "form1.h"
#include "shown_form.h"
#include "win32/native.h"
#include "win32_input.h"
#include "window_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>

// Whole tests through the real form and its controls' windows: the handlers run as the buttons
// run them, and the keyboard and the mouse where the way in is the point; the expected answers
// come from the digits the window shows and the variant's table.
class FormBehaviourTest : public ShownForm {
protected:
    // The answer typed into Y, and «Ответ» clicked, which takes the focus as it is pressed.
    void Answer(const std::wstring& text)
    {
        SetWindowTextW(Handle(form->Edit5), text.c_str());
        Click(Handle(form->BitBtn2));
    }

    // The question as the window shows it at this moment, as the answer field describes it.
    std::wstring ShownQuestion() const
    {
        return L"X1 " + TextOf(form->Edit1) + L", X2 " + TextOf(form->Edit2) + L", X3 " +
               TextOf(form->Edit3) + L", X4 " + TextOf(form->Edit4) + L". Осталось вопросов " +
               TextOf(form->Edit6) + L". Правильных ответов " +
               std::to_wstring(form->Gauge1->PercentDone()) + L" %";
    }
};

TEST_F(FormBehaviourTest, StartShowsTheFirstQuestion)
{
    ASSERT_NO_FATAL_FAILURE(CheckState(*form, WindowState::Ready));
    EXPECT_EQ(GetFocus(), Handle(form->Edit1));
    Click(Handle(form->BitBtn1));
    ASSERT_NO_FATAL_FAILURE(CheckState(*form, WindowState::Testing));
    EXPECT_EQ(TextOf(form->Edit6), L"16");
    EXPECT_EQ(GetFocus(), Handle(form->Edit5));
}

struct WholeTestCase {
    const char* Name;
    const wchar_t* Strategy; // "right", "wrong", or the text of every answer
    int Gauge;               // -1: whatever the variant gives
    int Right;               // -1: all or none, as the strategy says
};

class WholeTest : public FormBehaviourTest, public testing::WithParamInterface<WholeTestCase> {};

TEST_P(WholeTest, EndsGradedWithTheGaugeAndGradeOfTheAnswers)
{
    const WholeTestCase& c = GetParam();
    form->BitBtn1Click();
    for (int answer = 1; answer <= 16; ++answer) {
        ASSERT_EQ(TextOf(form->Edit6), std::to_wstring(17 - answer));
        ASSERT_EQ(GetFocus(), Handle(form->Edit5));
        ASSERT_EQ(AnnotationsOf(Handle(form->Edit5)).Description, ShownQuestion());
        const std::wstring strategy = c.Strategy;
        Answer(strategy == L"right"   ? RightAnswer(*form)
               : strategy == L"wrong" ? WrongAnswer(*form)
                                      : strategy);
        if (answer < 16) {
            ASSERT_NO_FATAL_FAILURE(CheckState(*form, WindowState::Testing));
        }
    }
    ASSERT_NO_FATAL_FAILURE(CheckState(*form, WindowState::Graded));
    // No control has the focus now, and the window stays active.
    EXPECT_EQ(GetFocus(), Handle(form.get()));
    EXPECT_EQ(GetActiveWindow(), Handle(form.get()));
    const int right = c.Right >= 0                       ? c.Right
                      : std::wstring(c.Strategy) == L"0" ? Expected().RightWhenAlways0
                                                         : Expected().RightWhenAlways1;
    const std::wstring grade = Wide(GradeText(right));
    EXPECT_EQ(TextOf(form->Label6), grade);
    EXPECT_EQ(form->Label6->Place(), (Point{8, 0}));
    if (c.Gauge >= 0) {
        EXPECT_EQ(form->Gauge1->Progress(), c.Gauge);
    }
    EXPECT_EQ(TextOf(form->Gauge1), std::to_wstring(form->Gauge1->Progress()) + L"%");
    // The grade is what a screen reader says of the control that had the focus, of those that
    // Tab and Shift+Tab reach first, and of the answer field.
    for (const TControl* control : std::initializer_list<const TControl*>{
             form->BitBtn2, form->Edit1, form->Edit6, form->Button1, form->Edit5})
        EXPECT_EQ(AnnotationsOf(Handle(control)).Description, grade);
}

INSTANTIATE_TEST_SUITE_P(Answers, WholeTest,
                         testing::Values(WholeTestCase{"AllRight", L"right", 100, 16},
                                         WholeTestCase{"AllWrong", L"wrong", 0, 0},
                                         WholeTestCase{"Always0", L"0", -1, -1},
                                         WholeTestCase{"Always1", L"1", -1, -1},
                                         WholeTestCase{"AlwaysEmpty", L"", 0, 0}),
                         [](const testing::TestParamInfo<WholeTestCase>& info) {
                             return info.param.Name;
                         });

TEST_F(FormBehaviourTest, GaugeAddsTheRightAnswersPoints)
{
    form->BitBtn1Click();
    Answer(RightAnswer(*form));
    EXPECT_EQ(form->Gauge1->Progress(), 6);
    Answer(WrongAnswer(*form));
    EXPECT_EQ(form->Gauge1->Progress(), 6);
    Answer(RightAnswer(*form));
    Answer(RightAnswer(*form));
    EXPECT_EQ(form->Gauge1->Progress(), 19); // 6 + 0 + 6 + 7
    EXPECT_EQ(TextOf(form->Gauge1), L"19%");
    EXPECT_EQ(AnnotationsOf(Handle(form->Gauge1)).Value, L"19%");
    EXPECT_EQ(TextOf(form->Edit6), L"12");
    EXPECT_EQ(TextOf(form->Edit5), L"");
}

// Start clicked while another window is active: Y has its focus once the window is back, with the
// text typed before selected, as focus given by the program selects it.
TEST_F(FormBehaviourTest, StartInAnInactiveWindowSelectsTheTypedAnswer)
{
    Click(Handle(form->Edit5));
    Type(L"1x");
    {
        OtherWindow other;
        form->BitBtn1Click();
        ASSERT_NO_FATAL_FAILURE(CheckState(*form, WindowState::Testing));
        ASSERT_TRUE(Activate(Handle(form.get())));
    }
    EXPECT_EQ(GetFocus(), Handle(form->Edit5));
    DWORD start = 0, end = 0;
    SendMessageW(Handle(form->Edit5), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 2u);
}

// The sixteenth answer given while another window is active (by a screen reader's or another
// program's press of «Ответ», which had the window's focus) leaves no control focused, so that the
// returning window gives the focus to its first control, not to Y or the disabled «Ответ».
TEST_F(FormBehaviourTest, GradedInAnInactiveWindowLeavesNoControlFocused)
{
    form->BitBtn1Click();
    for (int answer = 0; answer < 15; ++answer)
        Answer(L"1");
    Tap(VK_TAB, {VK_SHIFT});
    ASSERT_EQ(GetFocus(), Handle(form->BitBtn2));
    {
        OtherWindow other;
        form->BitBtn2Click();
        ASSERT_NO_FATAL_FAILURE(CheckState(*form, WindowState::Graded));
        ASSERT_TRUE(Activate(Handle(form.get())));
    }
    EXPECT_EQ(GetFocus(), Handle(form->Edit1));
}

// Enter, Esc and Start's letter with Alt in an edit box press no button, in any box, before and
// during a test: no button is the default or the cancel button, and none has an access key.
TEST_F(FormBehaviourTest, EnterEscAndAltLettersInAnEditPressNothing)
{
    for (const bool started : {false, true}) {
        if (started)
            form->BitBtn1Click();
        for (const TEdit* edit : {form->Edit1, form->Edit5, form->Edit6}) {
            SetWindowTextW(Handle(edit), L"");
            edit->Native().Form().MoveFocus(Handle(edit));
            Type(L"1");
            Tap({{VK_RETURN},
                 {VK_RETURN, {}, KeyOf::Extended},
                 {VK_ESCAPE},
                 {'S', {VK_MENU}},
                 {'C', {VK_MENU}}});
            EXPECT_EQ(TextOf(edit), L"1");
            EXPECT_EQ(GetFocus(), Handle(edit));
            EXPECT_EQ(TextOf(form->Edit6), edit == form->Edit6 ? L"1" : started ? L"16" : L"");
            EXPECT_EQ(form->Gauge1->Progress(), 0);
            EXPECT_EQ(Enabled(form->BitBtn1), !started);
        }
    }
}

TEST_F(FormBehaviourTest, KeyboardAloneTakesAWholeTest)
{
    for (int tab = 0; tab < 4; ++tab)
        Tap(VK_TAB);
    ASSERT_EQ(GetFocus(), Handle(form->BitBtn1));
    Tap(VK_SPACE);
    for (int answer = 1; answer <= 16; ++answer) {
        ASSERT_EQ(GetFocus(), Handle(form->Edit5));
        Type(RightAnswer(*form));
        // Shift+Tab lands on Answer at once, Exit being hidden and disabled.
        Tap(VK_TAB, {VK_SHIFT});
        ASSERT_EQ(GetFocus(), Handle(form->BitBtn2));
        Tap(answer % 2 ? VK_SPACE : VK_RETURN);
    }
    // Answer held the focus as it was disabled: no control holds it now.
    ASSERT_NO_FATAL_FAILURE(CheckState(*form, WindowState::Graded));
    EXPECT_EQ(GetFocus(), Handle(form.get()));
    EXPECT_EQ(TextOf(form->Label6), L"Ваша оценка - 5");
    EXPECT_EQ(form->Gauge1->Progress(), 100);
    // Tab from nowhere enters Edit1; Exit follows the four inputs past the disabled buttons.
    Tap(VK_TAB);
    EXPECT_EQ(GetFocus(), Handle(form->Edit1));
    for (int tab = 0; tab < 4; ++tab)
        Tap(VK_TAB);
    ASSERT_EQ(GetFocus(), Handle(form->Button1));
    Tap(VK_ESCAPE);
    EXPECT_TRUE(form->Visible());
    Tap(VK_RETURN);
    EXPECT_FALSE(form->Visible());
}

TEST_F(FormBehaviourTest, ClicksPastTheSixteenthAnswerDoNothing)
{
    Click(Handle(form->BitBtn1));
    for (int click = 0; click < 20; ++click)
        Click(Handle(form->BitBtn2));
    ASSERT_NO_FATAL_FAILURE(CheckState(*form, WindowState::Graded));
    EXPECT_EQ(GetFocus(), Handle(form.get()));
    EXPECT_EQ(TextOf(form->Label6), L"Ваша оценка - 2");
    Click(Handle(form->BitBtn1));
    ASSERT_NO_FATAL_FAILURE(CheckState(*form, WindowState::Graded));
    EXPECT_EQ(GetFocus(), Handle(form.get()));
}

TEST_F(FormBehaviourTest, ExitClosesTheWindow)
{
    form->BitBtn1Click();
    for (int answer = 0; answer < 16; ++answer)
        Answer(L"");
    Click(Handle(form->Button1));
    EXPECT_FALSE(form->Visible());
}

// Another program's posting of the window's destruction to the answer field and to the form
// destroys nothing: the answer typed next is judged as typed, and the window still closes the
// program.
TEST_F(FormBehaviourTest, PostedDestructionLeavesTheAnswerAndTheCloseAsTheyWere)
{
    form->BitBtn1Click();
    ASSERT_EQ(GetFocus(), Handle(form->Edit5));
    PostMessageW(Handle(form->Edit5), WM_NCDESTROY, 0, 0);
    PostMessageW(Handle(form.get()), WM_NCDESTROY, 0, 0);
    Pump();
    Type(RightAnswer(*form));
    Click(Handle(form->BitBtn2));
    EXPECT_EQ(form->Gauge1->Progress(), 6);
    EXPECT_EQ(TextOf(form->Edit6), L"15");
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
        ASSERT_NO_FATAL_FAILURE(CheckState(*form, WindowState::Graded));
    }
    const HWND button = Handle(ButtonOf(*form, c.Button));
    if (asNotification)
        PostMessageW(Handle(form.get()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
    else
        PostMessageW(button, BM_CLICK, 0, 0);
    Pump();
    ASSERT_EQ(form->Visible(), c.After.has_value());
    if (c.After) {
        ASSERT_NO_FATAL_FAILURE(CheckState(*form, *c.After));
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
