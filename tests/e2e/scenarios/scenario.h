// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fixture of the scenarios: the program's window started for each, and the steps they
// share.

#include "driven_window.h"

#include <gtest/gtest.h>

class Scenario : public testing::Test {
protected:
    Scenario() : Scenario(StartDrivenWindow()) {}
    explicit Scenario(std::unique_ptr<DrivenWindow> window) : program(std::move(window)) {}

    void SetUp() override
    {
        ASSERT_TRUE(program->Started())
            << "no painted window titled " << program->Variant().WindowCaption;
    }

    // Waits until the focus shows in this control (or in none, for ""); on a timeout, says where
    // it is instead.
    testing::AssertionResult FocusComesTo(const std::string& expected)
    {
        std::string seen;
        if (WaitUntil([&] { return (seen = program->Focused()) == expected; }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "the focus is in \"" << seen << "\", not in \"" << expected << "\"";
    }

    // Waits until the control's text is this, where the driver reads texts.
    testing::AssertionResult TextComesTo(ControlId control, const std::string& text)
    {
        std::string seen;
        if (WaitUntil([&] { return (seen = program->Text(control)) == text; }, 10s))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "the text is \"" << seen << "\", not \"" << text << "\"";
    }

    // Clicks Start and waits for Answer and the first question.
    testing::AssertionResult ClickStart()
    {
        program->Click(BitBtn1);
        if (!WaitUntil([&] { return program->Shown(BitBtn2); }))
            return testing::AssertionFailure() << "Answer did not appear";
        if (program->ReadsTexts())
            return TextComesTo(Edit6, "16");
        return testing::AssertionSuccess();
    }

    // Types "1" into the answer field and clicks Answer, count times. Each click is handled
    // after the keys sent before it, in the order they were sent, so nothing waits in between.
    void AnswerOnes(int count)
    {
        for (int answer = 0; answer < count; ++answer) {
            program->Type("1");
            program->Click(BitBtn2);
        }
    }

    // The right answer to the question shown, from the digits X1..X4 read back.
    std::string RightAnswer()
    {
        const auto digit = [&](ControlId c) { return program->Text(c) == "1"; };
        return program->Variant().Function(digit(Edit1), digit(Edit2), digit(Edit3), digit(Edit4))
                   ? "1"
                   : "0";
    }

    void Tabs(int count)
    {
        for (int tab = 0; tab < count; ++tab)
            program->Key("Tab");
    }

    std::unique_ptr<DrivenWindow> program;
};
