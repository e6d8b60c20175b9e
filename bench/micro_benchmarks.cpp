// SPDX-License-Identifier: GPL-3.0-or-later
// The hot paths, timed with Google Benchmark against their targets: drawing the circuit, painting
// the gauge, building the form, a whole test through TestRun, one Answer on the real form.
// Prints Google Benchmark's own report, then each benchmark beside its target.

#include "circuit_painter.h"
#include "drill_run.h"
#include "form1.h"
#include "qt/native.h"
#include "qt_canvas.h"

#include <QApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Times each hot path in a benchmark function whose work sits inside the state loop; what stands
// before the loop is untimed setup. BENCHMARK registers the functions before main runs. main then
// creates the QApplication that the forms need and passes the library a reporter, which keeps each
// run's time by name and finally looks that name up in the target table. A name there must
// therefore match the registered one exactly, or the benchmark is listed without a target.
void DrawCircuitPicture(benchmark::State& state)
{
    QImage image(BuiltVariant.Picture.Width, BuiltVariant.Picture.Height, QImage::Format_RGB888);
    for (auto _ : state) {
        QPainter painter(&image);
        QtCanvas canvas(painter);
        DrawCircuit(canvas, BuiltVariant.Picture);
    }
}
BENCHMARK(DrawCircuitPicture)->Unit(benchmark::kMicrosecond);

void PaintGauge(benchmark::State& state)
{
    TForm1 form;
    form.Gauge1->AddProgress(static_cast<int>(state.range(0)));
    // DoNotOptimize keeps the compiler from dropping a result nobody uses.
    for (auto _ : state)
        benchmark::DoNotOptimize(Widget(form.Gauge1)->Render());
}
// Each Arg is a run of its own, read back through state.range(0) and appended to the name, as in
// PaintGauge/50.
BENCHMARK(PaintGauge)->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

void LayOutTheForm(benchmark::State& state)
{
    // The form is also destroyed within the iteration, so its teardown counts in the time.
    for (auto _ : state) {
        TForm1 form;
        benchmark::DoNotOptimize(form.Edit6);
    }
}
BENCHMARK(LayOutTheForm)->Unit(benchmark::kMicrosecond);

void WholeTestThroughTestRun(benchmark::State& state)
{
    // A constant source gives every iteration the same draws, which keeps the times comparable.
    TestRun run(BuiltVariant, RandomSource([] { return 12'345'678u; }));
    for (auto _ : state) {
        run.StartTest();
        for (int answer = 0; answer < 16; ++answer)
            benchmark::DoNotOptimize(run.SubmitAnswer("1"));
    }
}
BENCHMARK(WholeTestThroughTestRun)->Unit(benchmark::kMicrosecond);

// The handler alone, on a shown form; every sixteenth answer ends a test, and a new one is
// started outside the timing.
void AnswerHandler(benchmark::State& state)
{
    TForm1 form;
    form.Show();
    form.BitBtn1Click();
    int answered = 0;
    for (auto _ : state) {
        form.Edit5->SetText("1");
        form.BitBtn2Click();
        if (++answered == 16) {
            state.PauseTiming();
            form.BitBtn1Click();
            answered = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(AnswerHandler)->Unit(benchmark::kMicrosecond);

const std::map<std::string, double> targetMicroseconds = {
    {"DrawCircuitPicture", 1000}, {"PaintGauge/0", 200},          {"PaintGauge/50", 200},
    {"PaintGauge/100", 200},      {"WholeTestThroughTestRun", 5}, {"AnswerHandler", 500},
};

class TargetReporter : public benchmark::ConsoleReporter {
public:
    TargetReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // A later run of the same name replaces the earlier one.
        for (const Run& run : runs)
            measured_[run.benchmark_name()] = run.GetAdjustedRealTime(); // in the run's unit, µs
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-30s %12s %12s  %s\n", "benchmark (variant)", "time", "target", "");
        for (const auto& [name, time] : measured_) {
            const auto target = targetMicroseconds.find(name);
            if (target == targetMicroseconds.end()) {
                std::printf("%-26s (%d) %9.2f µs %12s\n", name.c_str(), BuiltVariant.Number, time,
                            "-");
                continue;
            }
            // A time equal to the target still counts as met.
            std::printf("%-26s (%d) %9.2f µs %9.0f µs  %s\n", name.c_str(), BuiltVariant.Number,
                        time, target->second, time <= target->second ? "met" : "MISSED");
        }
    }

private:
    std::map<std::string, double> measured_;
};

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is constructed, as that is when Qt picks its platform; a value from
    // the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication takes Qt's own options out of argc and argv, leaving the rest to the benchmark
    // library.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
