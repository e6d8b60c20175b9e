// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenario.h"

#include <functional>
#include <span>

// What a person does with the window, the same on every display the program runs on: each test
// program runs these with its own driver.

TEST_F(Scenario, ShowsTheVariantsWindowAndClosesOnRequest)
{
    using namespace screen_colours;
    const Rgb8 form = ToRgb8(program->Variant().Color);
    const ExpectedControls layout = ExpectedLayout("");
    const ExpectedControl &image = layout[Image1], &gauge = layout[Gauge1];
    EXPECT_EQ(program->Pixel(370, 5), form);
    // The strip right of the picture, the picture's silver, G1's border and its yellow fill.
    EXPECT_EQ(program->Pixel(image.Left + 359, image.Top + 60), form);
    EXPECT_EQ(program->Pixel(image.Left + 300, image.Top + 210), Silver);
    EXPECT_EQ(program->Pixel(image.Left + 68, image.Top + 60), Black);
    EXPECT_EQ(program->Pixel(image.Left + 80, image.Top + 55),
              ToRgb8(layout_colours::GateFill(GateKind::Not)));
    EXPECT_EQ(program->Pixel(gauge.Left, gauge.Top), Black);          // the gauge's ring
    EXPECT_EQ(program->Pixel(gauge.Left + 4, gauge.Top + 14), White); // its empty inside
    EXPECT_FALSE(program->Shown(BitBtn2));
    EXPECT_FALSE(program->Shown(Button1));
    if (program->ActiveOnceShown()) {
        EXPECT_EQ(program->Focused(), "Edit1");
    }

    ASSERT_TRUE(program->RequestClose());
    EXPECT_EQ(program->WaitForExit(), 0);
}

TEST_F(Scenario, WholeTestWithTheMouseThenExit)
{
    ASSERT_TRUE(program->TakeTheKeyboard());
    ASSERT_TRUE(ClickStart());
    EXPECT_TRUE(FocusComesTo("Edit5"));
    for (int answer = 1; answer < 16; ++answer) {
        SCOPED_TRACE("answer " + std::to_string(answer));
        program->Type("1");
        ASSERT_TRUE(WaitUntil([&] { return program->ShowsText(Edit5); }));
        program->Click(BitBtn2);
        // The click took the focus to Answer; once the answer field is empty again the handler
        // has given it back to the answer field.
        ASSERT_TRUE(WaitUntil([&] { return !program->ShowsText(Edit5); })) << "not taken";
        EXPECT_EQ(program->Focused(), "Edit5");
        if (program->ReadsTexts()) {
            EXPECT_TRUE(TextComesTo(Edit6, std::to_string(16 - answer)));
        }
    }
    AnswerOnes(1);
    ASSERT_TRUE(program->GradeComes(program->Variant().RightWhenAlways1))
        << "no grade after sixteen answers";
    EXPECT_TRUE(FocusComesTo(""));
    EXPECT_TRUE(program->Running());
    program->Click(Button1);
    EXPECT_EQ(program->WaitForExit(), 0);
}

// Enter and Esc in an edit box press nothing; Space, Enter and the keypad's Enter (with Num Lock
// on and off) press the focused button. Where the driver reads the digits, every answer is
// right; elsewhere every answer is "0".
TEST_F(Scenario, WholeTestWithTheKeyboardAlone)
{
    ASSERT_TRUE(program->TakeTheKeyboard());
    program->Key("Return");
    program->Key("Escape");
    program->Type("5"); // handled after the two keys before it
    ASSERT_TRUE(WaitUntil([&] { return program->ShowsText(Edit1); }));
    EXPECT_FALSE(program->Shown(BitBtn2)) << "Start was pressed";

    Tabs(4);
    ASSERT_TRUE(FocusComesTo("BitBtn1"));
    program->Key("space");
    ASSERT_TRUE(FocusComesTo("Edit5"));
    if (program->ReadsTexts()) {
        ASSERT_TRUE(TextComesTo(Edit6, "16"));
    }
    const char* const presses[] = {"space", "Return", "KP_Enter"};
    for (int answer = 1; answer <= 16; ++answer) {
        SCOPED_TRACE("answer " + std::to_string(answer));
        program->Type(program->ReadsTexts() ? RightAnswer() : "0");
        program->Key("Return");
        program->Key("Escape");
        program->Key("Tab", true); // back to Answer
        ASSERT_TRUE(FocusComesTo("BitBtn2"));
        EXPECT_TRUE(program->ShowsText(Edit5)) << "Enter or Esc in the answer field took it";
        const std::string press = presses[answer % 3];
        if (press == "KP_Enter")
            program->Key("Num_Lock");
        program->Key(press);
        if (program->ReadsTexts()) {
            ASSERT_TRUE(TextComesTo(Edit6, std::to_string(16 - answer))) << "pressed by " << press;
        }
        if (answer < 16) {
            ASSERT_TRUE(FocusComesTo("Edit5")) << "pressed by " << press;
            EXPECT_FALSE(program->ShowsText(Edit5));
        }
    }
    ASSERT_TRUE(
        program->GradeComes(program->ReadsTexts() ? 16 : program->Variant().RightWhenAlways0))
        << "no grade after sixteen answers";
    EXPECT_TRUE(FocusComesTo(""));
    // No control has the focus now: Tab enters Edit1, four more reach Exit past the disabled
    // buttons.
    program->Key("Tab");
    ASSERT_TRUE(FocusComesTo("Edit1"));
    program->Key("Return");
    Tabs(4);
    ASSERT_TRUE(FocusComesTo("Button1"));
    program->Key("Escape");
    EXPECT_TRUE(program->Running());
    // Each of the three keys presses Exit in one variant's run or another.
    const std::string press = presses[program->Variant().Number % 3];
    if (press == "KP_Enter")
        program->Key("Num_Lock");
    program->Key(press);
    EXPECT_EQ(program->WaitForExit(), 0) << "pressed by " << press;
}

// Alt+Space on the focused Start opens at most the system menu, which Esc closes, and presses
// nothing: Tab then goes from Start on to Y, where a press would have put the focus already.
TEST_F(Scenario, AltSpacePressesNoButton)
{
    ASSERT_TRUE(program->TakeTheKeyboard());
    Tabs(4);
    ASSERT_TRUE(FocusComesTo("BitBtn1"));
    program->Chord({"Alt_L"}, "space");
    // The system menu's popup closes at the first Esc, the menu mode at the second; without a
    // menu, both are Esc on a button, which does nothing.
    program->Key("Escape");
    program->Key("Escape");
    program->Key("Tab");
    ASSERT_TRUE(FocusComesTo("Edit5"));
    EXPECT_FALSE(program->Shown(BitBtn2)) << "Alt+Space pressed Start";
    EXPECT_FALSE(program->ShowsText(Edit6));
}

// Alt and Super chords type nothing and press nothing, and AltGr still types. In X1 before the
// test, Alt with a letter or a digit, each followed by "0", which shows that the chord has been
// handled. Then each answer is Alt+1, Super+1 and AltGr+0, which is "0" alone, right for every
// row whose Y is 0, so the gauge shows a bar; had either chord typed its "1", every answer
// would be wrong and the gauge empty.
TEST_F(Scenario, AltAndSuperChordsTypeNothingAltGrTypes)
{
    ASSERT_TRUE(program->TakeTheKeyboard());
    std::string typed;
    for (const char* key : {"x", "c", "o", "1", "0"}) {
        program->Chord({"Alt_L"}, key);
        program->Type("0");
        typed += "0";
        if (program->ReadsTexts()) {
            ASSERT_TRUE(TextComesTo(Edit1, typed)) << "after Alt+" << key;
        }
    }
    ASSERT_TRUE(WaitUntil([&] { return program->ShowsText(Edit1); }));
    EXPECT_TRUE(FocusComesTo("Edit1"));
    EXPECT_FALSE(program->Shown(BitBtn2));

    ASSERT_TRUE(ClickStart());
    for (int answer = 0; answer < 16; ++answer) {
        program->Chord({"Alt_L"}, "1");
        program->Chord({"Super_L"}, "1");
        program->Chord({"ISO_Level3_Shift"}, "0");
        program->Click(BitBtn2);
    }
    ASSERT_GT(program->Variant().RightWhenAlways0, 0);
    ASSERT_TRUE(program->GradeComes(program->Variant().RightWhenAlways0))
        << "no grade after sixteen answers";
    const ExpectedControl gauge = ExpectedLayout("")[Gauge1];
    EXPECT_EQ(program->Pixel(gauge.Left + 4, gauge.Top + 8), ToRgb8(layout_colours::Blue))
        << "no bar in the gauge";
}

// Tab and Shift+Tab visit the controls that can take the focus, past the hidden and disabled
// buttons, and wrap around; on a button the arrows move along the same order; Ctrl+Tab moves
// nothing; Enter on Start starts the test.
TEST_F(Scenario, TabOrder)
{
    struct Step {
        const char* Key;
        bool Shift;
        const char* Then;
    };
    // clang-format off
    const Step ready[] = {
        {"Tab", false, "Edit2"}, {"Tab", false, "Edit3"}, {"Tab", false, "Edit4"},
        {"Tab", false, "BitBtn1"}, {"Tab", false, "Edit5"}, {"Tab", false, "Edit6"},
        {"Tab", false, "Edit1"}, {"Tab", true, "Edit6"}, {"Tab", true, "Edit5"},
        {"Tab", true, "BitBtn1"}, {"Right", false, "Edit5"}, {"Tab", true, "BitBtn1"},
        {"Down", false, "Edit5"}, {"Tab", true, "BitBtn1"}, {"Left", false, "Edit4"},
        {"Tab", false, "BitBtn1"}, {"Up", false, "Edit4"}, {"Tab", true, "Edit3"},
        {"Tab", true, "Edit2"}, {"Tab", true, "Edit1"}, {"Tab", false, "Edit2"},
        {"Tab", false, "Edit3"}, {"Tab", false, "Edit4"}, {"Tab", false, "BitBtn1"},
    };
    // After Start, pressed from the keyboard, the focus is in Y.
    const Step testing[] = {
        {"Tab", false, "Edit6"}, {"Tab", false, "Edit1"}, {"Tab", false, "Edit2"},
        {"Tab", false, "Edit3"}, {"Tab", false, "Edit4"}, {"Tab", false, "BitBtn2"},
        {"Tab", false, "Edit5"}, {"Tab", true, "BitBtn2"}, {"Tab", true, "Edit4"},
        {"Tab", false, "BitBtn2"}, {"Right", false, "Edit5"}, {"Tab", true, "BitBtn2"},
        {"Left", false, "Edit4"}, {"Tab", false, "BitBtn2"},
    };
    // clang-format on
    const auto walk = [&](std::span<const Step> steps) {
        for (const Step& step : steps) {
            program->Key(step.Key, step.Shift);
            ASSERT_TRUE(FocusComesTo(step.Then))
                << "after " << (step.Shift ? "Shift+" : "") << step.Key;
        }
    };
    ASSERT_TRUE(program->TakeTheKeyboard());
    walk(ready);
    program->Key("Return");
    ASSERT_TRUE(FocusComesTo("Edit5"));
    if (program->ReadsTexts()) {
        ASSERT_TRUE(TextComesTo(Edit6, "16"));
    }
    walk(testing);
    program->Key("Tab", false, true); // Ctrl+Tab moves nothing
    program->Key("Tab", true);
    ASSERT_TRUE(FocusComesTo("Edit4"));
    ASSERT_TRUE(program->RequestClose());
    EXPECT_EQ(program->WaitForExit(), 0);
}

// Whenever the window becomes active again, the focus is where it was, and the keys go there;
// with none (graded), it goes to the first control of the tab order.
TEST_F(Scenario, FocusReturnsWhenTheWindowIsActiveAgain)
{
    ASSERT_TRUE(program->TakeTheKeyboard());
    Tabs(2);
    ASSERT_TRUE(FocusComesTo("Edit3"));
    ASSERT_TRUE(program->LeaveAndComeBack());
    EXPECT_TRUE(FocusComesTo("Edit3"));

    ASSERT_TRUE(ClickStart());
    // Each control in turn given the focus as a person would: Start leaves it in Y, Tab goes
    // to the questions left, Shift+Tab twice to Answer, a click into X3.
    const std::function<void()> reach[] = {
        [] {},
        [&] { program->Key("Tab"); },
        [&] {
            program->Key("Tab", true);
            program->Key("Tab", true);
        },
        [&] { program->Click(Edit3); },
    };
    const char* const reached[] = {"Edit5", "Edit6", "BitBtn2", "Edit3"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(reached[i]);
        reach[i]();
        ASSERT_TRUE(FocusComesTo(reached[i]));
        ASSERT_TRUE(program->LeaveAndComeBack());
        EXPECT_TRUE(FocusComesTo(reached[i]));
    }
    // The click put the caret after X3's digit.
    const std::string digit = program->Text(Edit3);
    program->Type("0");
    if (program->ReadsTexts()) {
        EXPECT_TRUE(TextComesTo(Edit3, digit + "0"));
        EXPECT_EQ(program->Text(Edit6), "16");
    }

    program->Click(Edit5);
    AnswerOnes(16);
    ASSERT_TRUE(program->GradeComes(program->Variant().RightWhenAlways1))
        << "no grade after sixteen answers";
    ASSERT_TRUE(FocusComesTo(""));
    if (program->SeesInactivityWithoutFocus()) {
        ASSERT_TRUE(program->LeaveAndComeBack());
        EXPECT_TRUE(FocusComesTo("Edit1"));
    }
    ASSERT_TRUE(program->RequestClose());
    EXPECT_EQ(program->WaitForExit(), 0);
}

TEST_F(Scenario, ClosedInTheMiddleOfATest)
{
    ASSERT_TRUE(ClickStart());
    AnswerOnes(3);
    ASSERT_TRUE(program->RequestClose());
    EXPECT_EQ(program->WaitForExit(), 0);
}

TEST_F(Scenario, ClosedOnceGraded)
{
    ASSERT_TRUE(ClickStart());
    AnswerOnes(16);
    ASSERT_TRUE(program->GradeComes(program->Variant().RightWhenAlways1))
        << "no grade after sixteen answers";
    ASSERT_TRUE(program->RequestClose());
    EXPECT_EQ(program->WaitForExit(), 0);
}
