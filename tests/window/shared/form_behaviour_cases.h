// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whole tests through the real form and its real controls, clicked and typed into as a student
// would, on either backend; the expected answers come from the digits the window shows and the
// variant's table. Each backend's form_behaviour_test registers the cases of these lists.

#include "expected_variant.h"
#include "window_state.h"

#include <string>

// The cases, each a function of the harness of that name; and those run once for each row of a
// table, with the table.
#define FORM_BEHAVIOUR_CASES(CASE)                                                                 \
    CASE(StartShowsTheFirstQuestion)                                                               \
    CASE(GaugeAddsTheRightAnswersPoints)                                                           \
    CASE(StartInAnInactiveWindowSelectsTheTypedAnswer)                                             \
    CASE(GradedInAnInactiveWindowLeavesNoControlFocused)                                           \
    CASE(KeyboardAloneTakesAWholeTest)                                                             \
    CASE(ClicksPastTheSixteenthAnswerDoNothing)                                                    \
    CASE(ExitClosesTheWindow)
#define FORM_BEHAVIOUR_TABLE_CASES(CASE)                                                           \
    CASE(WholeTestEndsWithTheGaugeAndGrade, WholeTests)                                            \
    CASE(EnterEscAndAltLettersInAnEditPressNothing, KeysInAnEdit)

namespace form_behaviour {

// The answer typed into Y as a program sets it, and «Ответ» clicked.
template <WindowHarness H> void Answer(H& h, const std::string& text)
{
    h.SetText(Edit5, text);
    h.Click(BitBtn2);
}

// The question as the window shows it at this moment, as the answer field describes it.
template <WindowHarness H> std::string ShownQuestion(H& h)
{
    return "X1 " + h.Text(Edit1) + ", X2 " + h.Text(Edit2) + ", X3 " + h.Text(Edit3) + ", X4 " +
           h.Text(Edit4) + ". Осталось вопросов " + h.Text(Edit6) + ". Правильных ответов " +
           std::to_string(h.Form().Gauge1->PercentDone()) + " %";
}

template <WindowHarness H> void StartShowsTheFirstQuestion(H& h)
{
    SHARED_STEP(CheckState(h, WindowState::Ready));
    SHARED_EXPECT_EQ(h.Focus(), Edit1);
    h.Click(BitBtn1);
    SHARED_STEP(CheckState(h, WindowState::Testing));
    SHARED_EXPECT_EQ(h.Text(Edit6), "16");
    SHARED_EXPECT_EQ(h.Focus(), Edit5);
}

struct WholeTest {
    const char* Name;
    const char* Strategy; // "right", "wrong", or the text of every answer
    int Gauge;            // -1: whatever the variant gives
    int Right;            // -1: as many as the variant gives for a constant answer
};

inline constexpr WholeTest WholeTests[] = {
    {"AllRight", "right", 100, 16}, {"AllWrong", "wrong", 0, 0}, {"Always0", "0", -1, -1},
    {"Always1", "1", -1, -1},       {"AlwaysEmpty", "", 0, 0},
};

// Sixteen answers after Start end in the grade of those right; the answer field describes each
// question, and the grade is what a screen reader says of the control that had the focus, of
// those that Tab and Shift+Tab reach first, and of the answer field.
template <WindowHarness H> void WholeTestEndsWithTheGaugeAndGrade(H& h, const WholeTest& row)
{
    const std::string strategy = row.Strategy;
    h.Click(BitBtn1);
    for (int answer = 1; answer <= 16; ++answer) {
        SHARED_ASSERT_EQ(h.Text(Edit6), std::to_string(17 - answer));
        SHARED_ASSERT_EQ(h.Focus(), Edit5);
        SHARED_ASSERT_EQ(h.Description(Edit5), ShownQuestion(h));
        Answer(h, strategy == "right"   ? RightAnswer(h)
                  : strategy == "wrong" ? WrongAnswer(h)
                                        : strategy);
        if (answer < 16)
            SHARED_STEP(CheckState(h, WindowState::Testing));
    }
    SHARED_STEP(CheckState(h, WindowState::Graded));
    // No control has the focus now, and the window stays active.
    SHARED_EXPECT_EQ(h.Focus(), NoControl);
    SHARED_EXPECT(h.Active());
    const int right = row.Right >= 0    ? row.Right
                      : strategy == "0" ? Expected().RightWhenAlways0
                                        : Expected().RightWhenAlways1;
    const std::string grade(GradeText(right));
    SHARED_EXPECT_EQ(h.Text(Label6), grade);
    const Rect place = h.PlaceOf(Label6);
    SHARED_EXPECT_EQ(place.Left, 8);
    SHARED_EXPECT_EQ(place.Top, 0);
    SHARED_EXPECT_EQ(place.Width, h.TextExtentOf(Label6).Width);
    SHARED_EXPECT_EQ(place.Height, h.TextExtentOf(Label6).Height);
    if (row.Gauge >= 0)
        SHARED_EXPECT_EQ(h.Progress(), row.Gauge);
    SHARED_EXPECT_EQ(h.Text(Gauge1), std::to_string(h.Progress()) + "%");
    for (ControlId control : {BitBtn2, Edit1, Edit6, Button1, Edit5})
        SHARED_EXPECT_EQ(h.Description(control), grade);
}

template <WindowHarness H> void GaugeAddsTheRightAnswersPoints(H& h)
{
    h.Click(BitBtn1);
    Answer(h, RightAnswer(h));
    SHARED_EXPECT_EQ(h.Progress(), 6);
    Answer(h, WrongAnswer(h));
    SHARED_EXPECT_EQ(h.Progress(), 6);
    Answer(h, RightAnswer(h));
    Answer(h, RightAnswer(h));
    SHARED_EXPECT_EQ(h.Progress(), 19); // 6 + 0 + 6 + 7
    SHARED_EXPECT_EQ(h.Text(Gauge1), "19%");
    SHARED_EXPECT_EQ(h.ValueRead(Gauge1), H::GaugeValueAsRead(19));
    SHARED_EXPECT_EQ(h.Text(Edit6), "12");
    SHARED_EXPECT_EQ(h.Text(Edit5), "");
}

// Start pressed while another window is active: Y has its focus once the window is back, with
// the text typed before selected, as focus given by the program selects it.
template <WindowHarness H> void StartInAnInactiveWindowSelectsTheTypedAnswer(H& h)
{
    h.Click(Edit5);
    h.Type("1x");
    SHARED_STEP(h.ActivateAnotherWindow());
    h.PressWhileInactive(BitBtn1);
    SHARED_STEP(CheckState(h, WindowState::Testing));
    SHARED_STEP(h.ActivateAgain());
    SHARED_EXPECT_EQ(h.Focus(), Edit5);
    SHARED_EXPECT_EQ(h.SelectedText(Edit5), "1x");
}

// The sixteenth answer given while another window is active (by a screen reader's or another
// program's press of «Ответ», which had the window's focus) leaves no control focused, so that
// the returning window gives the focus to its first control, not to Y or the disabled «Ответ».
template <WindowHarness H> void GradedInAnInactiveWindowLeavesNoControlFocused(H& h)
{
    h.Click(BitBtn1);
    for (int answer = 0; answer < 15; ++answer)
        Answer(h, "1");
    h.Tap(Key::Tab, Held::Shift);
    SHARED_ASSERT_EQ(h.Focus(), BitBtn2);
    SHARED_STEP(h.ActivateAnotherWindow());
    h.SetText(Edit5, "1");
    h.PressWhileInactive(BitBtn2);
    SHARED_STEP(CheckState(h, WindowState::Graded));
    if constexpr (H::TellsTheFocusItGivesBack)
        SHARED_EXPECT_EQ(h.Focus(), NoControl);
    SHARED_STEP(h.ActivateAgain());
    SHARED_EXPECT_EQ(h.Focus(), Edit1);
}

template <WindowHarness H> void KeyboardAloneTakesAWholeTest(H& h)
{
    for (int tab = 0; tab < 4; ++tab)
        h.Tap(Key::Tab);
    SHARED_ASSERT_EQ(h.Focus(), BitBtn1);
    h.Tap(Key::Space);
    for (int answer = 1; answer <= 16; ++answer) {
        SHARED_ASSERT_EQ(h.Focus(), Edit5);
        h.Type(RightAnswer(h));
        // Shift+Tab lands on Answer at once, Exit being hidden and disabled.
        h.Tap(Key::Tab, Held::Shift);
        SHARED_ASSERT_EQ(h.Focus(), BitBtn2);
        h.Tap(answer % 2 ? Key::Space : Key::Enter);
    }
    // Answer held the focus as it was disabled: no control holds it now.
    SHARED_STEP(CheckState(h, WindowState::Graded));
    SHARED_EXPECT_EQ(h.Focus(), NoControl);
    SHARED_EXPECT_EQ(h.Text(Label6), "Ваша оценка - 5");
    SHARED_EXPECT_EQ(h.Progress(), 100);
    // Tab from nowhere enters Edit1; Exit follows the four inputs past the disabled buttons.
    h.Tap(Key::Tab);
    SHARED_EXPECT_EQ(h.Focus(), Edit1);
    for (int tab = 0; tab < 4; ++tab)
        h.Tap(Key::Tab);
    SHARED_ASSERT_EQ(h.Focus(), Button1);
    h.Tap(Key::Escape);
    SHARED_EXPECT(h.WindowShown());
    h.Tap(Key::Enter);
    SHARED_EXPECT(!h.WindowShown());
}

// Forty clicks on «Ответ» give sixteen answers; Start, disabled, does nothing after the grade.
template <WindowHarness H> void ClicksPastTheSixteenthAnswerDoNothing(H& h)
{
    h.Click(BitBtn1);
    int answered = 0;
    for (int click = 0; click < 40; ++click) {
        answered += h.Enabled(BitBtn2);
        h.Click(BitBtn2);
    }
    SHARED_EXPECT_EQ(answered, 16);
    if constexpr (H::CountsClicks)
        SHARED_EXPECT_EQ(h.ClicksOn(BitBtn2), 16);
    SHARED_STEP(CheckState(h, WindowState::Graded));
    SHARED_EXPECT_EQ(h.Focus(), NoControl);
    SHARED_EXPECT_EQ(h.Text(Label6), "Ваша оценка - 2");
    h.Click(BitBtn1);
    SHARED_STEP(CheckState(h, WindowState::Graded));
    SHARED_EXPECT_EQ(h.Focus(), NoControl);
}

template <WindowHarness H> void ExitClosesTheWindow(H& h)
{
    h.Click(BitBtn1);
    for (int answer = 0; answer < 16; ++answer)
        Answer(h, "");
    h.Click(Button1);
    SHARED_EXPECT(!h.WindowShown());
}

struct KeysInAnEditRow {
    const char* Name;
    bool Started;
    ControlId Field;
};

inline constexpr KeysInAnEditRow KeysInAnEdit[] = {
    {"BeforeTheTestInEdit1", false, Edit1}, {"DuringTheTestInEdit1", true, Edit1},
    {"BeforeTheTestInEdit5", false, Edit5}, {"DuringTheTestInEdit5", true, Edit5},
    {"BeforeTheTestInEdit6", false, Edit6}, {"DuringTheTestInEdit6", true, Edit6},
};

// Enter (every one of them), Esc, and Start's letter with Alt (S, and C, the key of the Russian
// layout's "С") in an edit box press no button, in any box, before and during a test: no button
// is the default or the cancel button, and none has an access key.
template <WindowHarness H>
void EnterEscAndAltLettersInAnEditPressNothing(H& h, const KeysInAnEditRow& row)
{
    if (row.Started)
        h.Click(BitBtn1);
    h.SetText(row.Field, "");
    h.GiveFocus(row.Field);
    SHARED_ASSERT_EQ(h.Focus(), row.Field);
    int startClicks = 0, answerClicks = 0;
    if constexpr (H::CountsClicks) {
        startClicks = h.ClicksOn(BitBtn1);
        answerClicks = h.ClicksOn(BitBtn2);
    }
    h.Type("1");
    h.TapQuickly({{Key::Enter},
                  {Key::KeypadEnter},
                  {Key::OtherEnter},
                  {Key::Escape},
                  {Key::Letter, Held::Alt, 'S'},
                  {Key::Letter, Held::Alt, 'C'}});
    SHARED_EXPECT_EQ(h.Text(row.Field), "1");
    if constexpr (H::CountsClicks) {
        SHARED_EXPECT_EQ(h.ClicksOn(BitBtn1), startClicks);
        SHARED_EXPECT_EQ(h.ClicksOn(BitBtn2), answerClicks);
    }
    SHARED_EXPECT_EQ(h.Focus(), row.Field);
    SHARED_EXPECT_EQ(h.Text(Edit6), row.Field == Edit6 ? "1" : row.Started ? "16" : "");
    SHARED_EXPECT_EQ(h.Progress(), 0);
    SHARED_EXPECT_EQ(h.Enabled(BitBtn1), !row.Started);
    SHARED_STEP(CheckState(h, row.Started ? WindowState::Testing : WindowState::Ready,
                           FieldsAre::TypedInto));
}

} // namespace form_behaviour
