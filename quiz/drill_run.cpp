// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill_run.h"

#include <algorithm>
#include <utility>

namespace {

// Row bits run from X1 at bit 3 to X4 at bit 0, so row 11 (binary 1011) asks X1=1, X2=0, X3=1,
// X4=1. The views point at string literals and stay valid after the call.
std::string_view DigitOf(int row, int bit)
{
    return (row >> bit) & 1 ? "1" : "0";
}

} // namespace

// Answers 4, 8, 12 and 16 earn 7 points and the other twelve earn 6: 28 + 72 = 100.
int GaugeShare(int answerNumber)
{
    return answerNumber % 4 == 0 ? 7 : 6;
}

// Thresholds are tested from the top, so 14 misses the first and gets a 4, while 9 or fewer falls
// through to a 2.
std::string_view GradeText(int correctCount)
{
    if (correctCount >= 15)
        return "Ваша оценка - 5";
    if (correctCount >= 13)
        return "Ваша оценка - 4";
    if (correctCount >= 10)
        return "Ваша оценка - 3";
    return "Ваша оценка - 2";
}

TestRun::TestRun(const TestVariant& variant, RandomSource random)
    : variant_(variant), random_(std::move(random))
{
}

StepResult TestRun::StartTest()
{
    fields_.CorrectCount = 0;
    random_.Seed();
    fields_.RowUsed.fill(0);
    // Reads exactly sixteen characters, so the variant's table must hold at least that many.
    std::copy_n(variant_.TruthTable.begin(), QuestionsPerTest, fields_.TruthTable.begin());
    DrawFreeRow();
    fields_.AnsweredCount = 0;
    return Report(0);
}

StepResult TestRun::SubmitAnswer(std::string_view answer)
{
    if (!Running())
        return Report(0);

    fields_.AnsweredCount += 1;
    const char expected = fields_.TruthTable[fields_.CurrentRow];
    // An empty or longer answer counts as wrong, yet still uses up its question.
    const bool right = answer.size() == 1 && answer[0] == expected;
    int points = 0;
    if (right) {
        fields_.CorrectCount += 1;
        points = GaugeShare(fields_.AnsweredCount);
    }
    // After the sixteenth answer every row is marked used, and another draw would loop forever.
    if (fields_.AnsweredCount < QuestionsPerTest)
        DrawFreeRow();
    return Report(points);
}

// StartTest fills the table with digits; before it the table holds only zero bytes.
bool TestRun::Started() const
{
    return fields_.TruthTable[0] != 0;
}

// A test is under way from StartTest to the sixteenth answer.
bool TestRun::Running() const
{
    return Started() && fields_.AnsweredCount < QuestionsPerTest;
}

// Ends because a free row always remains while fewer than sixteen rows have been asked.
void TestRun::DrawFreeRow()
{
    do
        fields_.CurrentRow = static_cast<std::uint16_t>(random_.Draw(QuestionsPerTest));
    while (fields_.RowUsed[fields_.CurrentRow]);
    fields_.RowUsed[fields_.CurrentRow] = 1;
}

StepResult TestRun::Report(int gaugePoints) const
{
    // Before the first StartTest neither branch below applies: the digits and grade stay empty and
    // sixteen questions are left.
    StepResult result;
    result.QuestionsLeft = QuestionsPerTest - fields_.AnsweredCount;
    result.GaugePoints = gaugePoints;
    result.Finished = fields_.AnsweredCount == QuestionsPerTest;
    if (result.Finished) {
        result.Grade = GradeText(fields_.CorrectCount);
    } else if (Started()) {
        const int row = fields_.CurrentRow;
        result.InputDigits = {DigitOf(row, 3), DigitOf(row, 2), DigitOf(row, 1), DigitOf(row, 0)};
    }
    return result;
}
