// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One test of the drill: sixteen questions, every row of the truth table asked once in random
// order, each answer judged byte for byte against the table. It knows nothing of a window: the
// caller hands in the answer text and copies the StepResult it gets back into its controls.

#include "random_source.h"
#include "variant.h"

#include <array>
#include <cstdint>
#include <string_view>

inline constexpr int QuestionsPerTest = 16;

struct StepResult {
    std::array<std::string_view, 4>
        InputDigits; // X1..X4 of the row asked, "0" or "1"; empty once finished
    int QuestionsLeft = QuestionsPerTest;
    int GaugePoints = 0; // 0, or what the answer just judged right adds to the gauge
    bool Finished = false;
    std::string_view Grade; // set once finished
};

// Points that the answer numbered answerNumber (1..16) earns when right: sixteen right answers
// make exactly 100.
int GaugeShare(int answerNumber);

std::string_view GradeText(int correctCount);

class TestRun {
public:
    struct Fields {
        std::int32_t CorrectCount = 0;
        std::array<std::uint8_t, QuestionsPerTest> RowUsed{};
        std::array<char, QuestionsPerTest> TruthTable{};
        std::uint16_t CurrentRow = 0;
        std::int32_t AnsweredCount = 0;
    };

    explicit TestRun(const TestVariant& variant, RandomSource random = RandomSource());

    // Begins a fresh test from any state.
    StepResult StartTest();

    // Counts and judges one answer, then asks the next row or gives the grade. Called when no
    // test is running (before the first StartTest, or after the sixteenth answer) it changes
    // nothing and reports the state as it stands.
    StepResult SubmitAnswer(std::string_view answer);

    const Fields& State() const { return fields_; }

private:
    bool Started() const;
    bool Running() const;
    void DrawFreeRow();
    StepResult Report(int gaugePoints) const;

    const TestVariant& variant_;
    RandomSource random_;
    Fields fields_;
};
