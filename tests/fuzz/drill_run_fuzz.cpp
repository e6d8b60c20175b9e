// SPDX-License-Identifier: GPL-3.0-or-later
// Turns arbitrary bytes into a sequence of StartTest and SubmitAnswer calls with arbitrary
// answer texts and checks, after every call, what must hold whatever the caller does.
//
// Input: four bytes of clock reading, then one byte per operation: 0 starts a test, 1 and 2
// answer "0" and "1", 3 answers the next (byte % 8) bytes as they stand.

#include "drill_run.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <set>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

int RowOf(const StepResult& step)
{
    int row = 0;
    for (std::string_view digit : step.InputDigits) {
        Check(digit == "0" || digit == "1");
        row = row * 2 + (digit == "1");
    }
    return row;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t clock = 0;
    const std::size_t clockBytes = std::min<std::size_t>(size, 4);
    std::memcpy(&clock, data, clockBytes);
    data += clockBytes;
    size -= clockBytes;

    TestRun run(BuiltVariant, RandomSource([clock] { return clock % 86'400'000u; }));
    bool started = false;
    int answered = 0;
    int points = 0;
    std::set<int> asked;

    for (std::size_t i = 0; i < size; ++i) {
        const int operation = data[i] % 4;
        StepResult step;
        if (operation == 0) {
            step = run.StartTest();
            started = true;
            answered = 0;
            points = 0;
            asked = {RowOf(step)};
            Check(step.QuestionsLeft == 16 && step.GaugePoints == 0 && !step.Finished &&
                  step.Grade.empty());
        } else {
            std::string_view answer = operation == 1 ? "0" : "1";
            if (operation == 3 && i + 1 < size) {
                const std::size_t length = std::min<std::size_t>(data[i + 1] % 8, size - i - 2);
                answer = std::string_view(reinterpret_cast<const char*>(data + i + 2), length);
                i += 1 + length;
            }
            step = run.SubmitAnswer(answer);
            if (started && answered < 16) {
                ++answered;
                if (answered < 16) {
                    Check(asked.insert(RowOf(step)).second); // a row not asked before in this test
                }
            } else {
                Check(step.GaugePoints == 0); // nothing is counted outside a running test
            }
        }

        const TestRun::Fields& state = run.State();
        Check(state.AnsweredCount == answered);
        Check(state.CorrectCount >= 0 && state.CorrectCount <= state.AnsweredCount);
        Check(step.QuestionsLeft == 16 - answered);
        Check(step.GaugePoints == 0 || step.GaugePoints == 6 || step.GaugePoints == 7);
        points += step.GaugePoints;
        Check(points <= 100);
        Check(step.Finished == (answered == 16));
        Check(step.Grade.empty() != step.Finished);
        if (started)
            Check(std::accumulate(state.RowUsed.begin(), state.RowUsed.end(), 0) ==
                  std::min(answered + 1, 16));
    }
    return 0;
}
