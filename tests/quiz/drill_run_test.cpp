// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill_run.h"
#include "expected_variant.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace std::string_view_literals;

// The same reading at every seeding makes the order of the rows repeatable from run to run.
RandomSource FixedClock(std::uint32_t millisecondsOfDay)
{
    return RandomSource([millisecondsOfDay] { return millisecondsOfDay; });
}

// Read from the expected table, not from the run's own, so a wrong table in the run shows up. It
// must be called before SubmitAnswer, which moves CurrentRow on.
std::string_view ExpectedAnswer(const TestRun& run)
{
    return Expected().TruthTable.substr(run.State().CurrentRow, 1);
}

// The first digit is the highest bit: 1, 0, 1, 0 goes through 1, 2, 5 to 10. The blank digits of a
// finished step give 0, which is not a row asked.
int RowOf(const StepResult& step)
{
    int row = 0;
    for (std::string_view digit : step.InputDigits)
        row = row * 2 + (digit == "1" ? 1 : 0);
    return row;
}

std::string_view Opposite(std::string_view digit)
{
    return digit == "1" ? "0" : "1";
}

// Plays a whole test, answering right exactly where rightAt(answerNumber) holds.
std::vector<StepResult> Play(TestRun& run, const std::function<bool(int)>& rightAt)
{
    // The start is step 0, so step n is the result of answer n and the whole test gives 17 steps.
    std::vector<StepResult> steps{run.StartTest()};
    for (int answer = 1; answer <= 16; ++answer) {
        const std::string_view expected = ExpectedAnswer(run);
        steps.push_back(run.SubmitAnswer(rightAt(answer) ? expected : Opposite(expected)));
    }
    return steps;
}

// The start step may be included, since it brings no points.
int TotalPoints(const std::vector<StepResult>& steps)
{
    return std::accumulate(steps.begin(), steps.end(), 0,
                           [](int sum, const StepResult& step) { return sum + step.GaugePoints; });
}

// The table holds null characters here, not the digit '0': it is filled by the start.
TEST(TestRun, EveryFieldIsZeroBeforeTheFirstStart)
{
    const TestRun run(BuiltVariant, FixedClock(1));
    const TestRun::Fields& state = run.State();
    EXPECT_EQ(state.CorrectCount, 0);
    EXPECT_EQ(state.AnsweredCount, 0);
    EXPECT_EQ(state.CurrentRow, 0);
    for (int row = 0; row < 16; ++row) {
        EXPECT_EQ(state.RowUsed[row], 0);
        EXPECT_EQ(state.TruthTable[row], '\0');
    }
}

TEST(TestRun, StartAsksTheFirstRowWithSixteenLeft)
{
    TestRun run(BuiltVariant, FixedClock(12'345'678));
    const StepResult start = run.StartTest();
    EXPECT_EQ(RowOf(start), run.State().CurrentRow);
    EXPECT_EQ(start.QuestionsLeft, 16);
    EXPECT_EQ(start.GaugePoints, 0);
    EXPECT_FALSE(start.Finished);
    EXPECT_TRUE(start.Grade.empty());
    // The table is an array without a terminator, so the string is built from its two ends.
    EXPECT_EQ(std::string(run.State().TruthTable.begin(), run.State().TruthTable.end()),
              Expected().TruthTable);
}

// With the seed 12,345,678 the generator draws 10, 8, 1, 14, 5, 4, 3, 5, ... below 16; the
// repeated 5 is drawn again, so the test asks the rows in this order.
TEST(TestRun, AsksTheRowsInTheOrderDrawn)
{
    TestRun run(BuiltVariant, FixedClock(12'345'678));
    std::vector<int> rows{RowOf(run.StartTest())};
    // Fifteen answers bring the other fifteen rows; a sixteenth would end the test and bring none.
    // The empty answers are wrong, yet the test still moves on.
    for (int answer = 1; answer < 16; ++answer)
        rows.push_back(RowOf(run.SubmitAnswer("")));
    EXPECT_EQ(rows, (std::vector<int>{10, 8, 1, 14, 5, 4, 3, 11, 13, 0, 15, 7, 9, 2, 12, 6}));
}

// The counter shows that neither the constructor nor an answer reads the clock: two starts, two
// readings.
TEST(TestRun, EveryStartSeedsFromTheClock)
{
    int reads = 0;
    TestRun run(BuiltVariant,
                RandomSource([&reads] { return static_cast<std::uint32_t>(++reads); }));
    run.StartTest();
    run.SubmitAnswer("1");
    run.StartTest();
    EXPECT_EQ(reads, 2);
}

class EverySeed : public testing::TestWithParam<std::uint32_t> {};

// The start and the first fifteen answers bring sixteen rows in all, so a set of sixteen means
// that none came twice.
TEST_P(EverySeed, EveryRowIsAskedExactlyOnce)
{
    TestRun run(BuiltVariant, FixedClock(GetParam()));
    std::set<int> asked{RowOf(run.StartTest())};
    for (int answer = 1; answer <= 16; ++answer) {
        const StepResult step = run.SubmitAnswer("0");
        EXPECT_EQ(step.QuestionsLeft, 16 - answer);
        EXPECT_EQ(step.Finished, answer == 16);
        // The last answer has no next question, so its digits are blank and must stay out of the
        // set.
        if (answer < 16)
            asked.insert(RowOf(step));
        else
            EXPECT_EQ(step.InputDigits, (std::array<std::string_view, 4>{}));
    }
    EXPECT_EQ(asked.size(), 16u);
}

// The first and last milliseconds of a day, noon, and two readings in between.
INSTANTIATE_TEST_SUITE_P(SeedsOfADay, EverySeed,
                         testing::Values(0u, 1u, 12'345'678u, 43'200'000u, 86'399'999u));

TEST(TestRun, SixteenRightAnswers)
{
    TestRun run(BuiltVariant, FixedClock(777));
    const std::vector<StepResult> steps = Play(run, [](int) { return true; });
    std::vector<int> points;
    // Begins at 1 to leave out the start step.
    for (std::size_t i = 1; i < steps.size(); ++i)
        points.push_back(steps[i].GaugePoints);
    // A hundred points over sixteen answers is 6.25 each, so the running total is rounded down: 6,
    // 12, 18, 25. Every fourth answer therefore brings 7, and 12 * 6 + 4 * 7 = 100.
    EXPECT_EQ(points, (std::vector<int>{6, 6, 6, 7, 6, 6, 6, 7, 6, 6, 6, 7, 6, 6, 6, 7}));
    EXPECT_EQ(TotalPoints(steps), 100);
    EXPECT_EQ(run.State().CorrectCount, 16);
    EXPECT_EQ(steps.back().Grade, "Ваша оценка - 5");
}

TEST(TestRun, NoRightAnswer)
{
    TestRun run(BuiltVariant, FixedClock(777));
    const std::vector<StepResult> steps = Play(run, [](int) { return false; });
    EXPECT_EQ(TotalPoints(steps), 0);
    EXPECT_EQ(run.State().CorrectCount, 0);
    EXPECT_EQ(steps.back().Grade, "Ваша оценка - 2");
}

// The points hang on the answer's place in the test, not on how many were right before: a right
// fourth answer brings 7 even when it is the first right one.
TEST(TestRun, PointsFollowTheAnswersNumber)
{
    struct Case {
        int onlyRight;
        int points;
    };
    for (const Case c : {Case{1, 6}, Case{4, 7}, Case{15, 6}, Case{16, 7}}) {
        TestRun run(BuiltVariant, FixedClock(4242));
        EXPECT_EQ(TotalPoints(Play(run, [&](int n) { return n == c.onlyRight; })), c.points)
            << "only answer " << c.onlyRight << " right";
    }
}

// The cases stand on both sides of each change of grade: 15 and 14, 13 and 12, 10 and 9. Each is
// checked twice, by GradeText directly and by the last step of a played test.
TEST(TestRun, GradeBoundaries)
{
    const std::pair<int, std::string_view> cases[] = {
        {16, "Ваша оценка - 5"}, {15, "Ваша оценка - 5"}, {14, "Ваша оценка - 4"},
        {13, "Ваша оценка - 4"}, {12, "Ваша оценка - 3"}, {10, "Ваша оценка - 3"},
        {9, "Ваша оценка - 2"},  {0, "Ваша оценка - 2"},
    };
    for (const auto& [right, grade] : cases) {
        EXPECT_EQ(GradeText(right), grade) << right;
        TestRun run(BuiltVariant, FixedClock(99));
        // Answering the first "right" questions correctly gives exactly that many right answers,
        // and none for 0.
        EXPECT_EQ(Play(run, [&](int n) { return n <= right; }).back().Grade, grade) << right;
    }
    // Twenty bytes of Cyrillic and five for the three spaces, the hyphen and the digit; a text in
    // a one-byte encoding would have 15.
    EXPECT_EQ(GradeText(13).size(), 25u)
        << "fifteen characters, the ten Cyrillic ones two bytes each";
}

// Each text is tried against both expected digits, so one that is wrong for "1" cannot slip
// through as "0".
TEST(TestRun, AnswersAreJudgedByteForByte)
{
    struct Case {
        std::string_view answer;
        bool rightWhen1, rightWhen0;
    };
    // The sv suffix keeps the null character in "1\0"; made from a plain pointer, the view would
    // stop before it and be the right answer "1".
    const Case cases[] = {
        {"1", true, false},
        {"0", false, true},
        {"1 ", false, false},
        {" 1", false, false},
        {"01", false, false},
        {"", false, false},
        {"00", false, false},
        {"1\0"sv, false, false},
        {"\xEF\xBC\x91", false, false}, // a fullwidth digit one
        {"\xB1", false, false},         // a lone byte that is no UTF-8 character
    };
    for (const Case& c : cases) {
        // A new run for each digit, with the same seed, so no earlier case affects the count.
        for (const char expected : {'1', '0'}) {
            TestRun run(BuiltVariant, FixedClock(5));
            run.StartTest();
            // Steer to a row that expects the wanted digit by answering the others.
            while (run.State().TruthTable[run.State().CurrentRow] != expected)
                run.SubmitAnswer("x");
            // The wrong answers given while steering count as answered but not as right, so the
            // difference shows this one answer alone.
            const int before = run.State().CorrectCount;
            const StepResult step = run.SubmitAnswer(c.answer);
            const bool right = expected == '1' ? c.rightWhen1 : c.rightWhen0;
            EXPECT_EQ(run.State().CorrectCount - before, right ? 1 : 0)
                << "answer \"" << c.answer << "\" when " << expected << " expected";
            // Points and the count of right answers must agree: points come exactly when the
            // answer is right.
            EXPECT_EQ(step.GaugePoints > 0, right);
        }
    }
}

// Every row is asked once, so the seed does not matter: a constant answer is right as many times
// as its digit stands in the table.
TEST(TestRun, ConstantAnswers)
{
    for (const auto& [answer, right] : {std::pair{"0"sv, Expected().RightWhenAlways0},
                                        std::pair{"1"sv, Expected().RightWhenAlways1}}) {
        TestRun run(BuiltVariant, FixedClock(31'337));
        run.StartTest();
        StepResult step;
        for (int i = 0; i < 16; ++i)
            step = run.SubmitAnswer(answer);
        EXPECT_EQ(run.State().CorrectCount, right) << "always " << answer;
        EXPECT_EQ(step.Grade, GradeText(right));
    }
}

// Restarts twice, once after a finished test and once after a single answer, since both must clear
// the counts.
TEST(TestRun, SecondStartBeginsAFreshTest)
{
    TestRun run(BuiltVariant, FixedClock(2024));
    Play(run, [](int) { return true; });
    const StepResult restart = run.StartTest();
    EXPECT_EQ(run.State().CorrectCount, 0);
    EXPECT_EQ(run.State().AnsweredCount, 0);
    // The sum is 1, not 0, because the start has already drawn and marked its first row; the next
    // check shows that it is the current one.
    EXPECT_EQ(std::accumulate(run.State().RowUsed.begin(), run.State().RowUsed.end(), 0), 1);
    EXPECT_EQ(run.State().RowUsed[run.State().CurrentRow], 1);
    EXPECT_EQ(restart.QuestionsLeft, 16);
    EXPECT_FALSE(restart.Finished);

    // Leaves a test half done, with one answer counted, before starting again.
    run.SubmitAnswer("1");
    const StepResult again = run.StartTest();
    EXPECT_EQ(again.QuestionsLeft, 16);
    EXPECT_EQ(run.State().AnsweredCount, 0);
}

// The window never answers outside a test, but if anything did, the test run must neither
// hang in its draw loop nor let the counts run past sixteen.
TEST(TestRun, AnswerOutsideATestChangesNothing)
{
    TestRun fresh(BuiltVariant, FixedClock(8));
    const StepResult early = fresh.SubmitAnswer("1");
    EXPECT_EQ(fresh.State().AnsweredCount, 0);
    EXPECT_EQ(fresh.State().CorrectCount, 0);
    // The table is still unfilled, so the early answer did not start a test by itself.
    EXPECT_EQ(fresh.State().TruthTable[0], '\0');
    EXPECT_EQ(early.QuestionsLeft, 16);
    EXPECT_EQ(early.GaugePoints, 0);
    EXPECT_FALSE(early.Finished);
    EXPECT_TRUE(early.Grade.empty());

    TestRun run(BuiltVariant, FixedClock(8));
    const StepResult last = Play(run, [](int) { return true; }).back();
    // A copy, so the later answers cannot change what they are compared with.
    const TestRun::Fields finished = run.State();
    for (int extra = 0; extra < 100; ++extra) {
        // The right answer for the row the run stands on, so an answer wrongly counted would raise
        // both counts and bring points.
        const StepResult step = run.SubmitAnswer(ExpectedAnswer(run));
        EXPECT_EQ(step.QuestionsLeft, 0);
        EXPECT_EQ(step.GaugePoints, 0);
        EXPECT_TRUE(step.Finished);
        EXPECT_EQ(step.Grade, last.Grade);
    }
    // All sixteen rows are used by now, so an unchanged CurrentRow also shows that no further row
    // was drawn.
    EXPECT_EQ(run.State().AnsweredCount, finished.AnsweredCount);
    EXPECT_EQ(run.State().CorrectCount, finished.CorrectCount);
    EXPECT_EQ(run.State().CurrentRow, finished.CurrentRow);
}

} // namespace
