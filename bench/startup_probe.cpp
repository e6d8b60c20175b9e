// SPDX-License-Identifier: GPL-3.0-or-later
// Measures, from outside the process, the time from exec to the first painted frame of a
// program's window under a private Xvfb, and the program's peak resident memory. Runs each
// program given on the command line in turn, alternating, and prints medians and the ratio of
// each to the first (the baseline).
//
// The first frame is the first XDamage report on any top-level window the program creates;
// damage is watched from the window's creation, so a frame drawn right after mapping is not
// missed. The program is then asked to close as a window manager would, and its peak memory is
// read from wait4.
//
// Then each program runs once more under callgrind, which counts the instructions from exec to
// the first image put on the screen: a figure steadier than time for comparing one change with
// another.

#include "probe_driver.h"
#include "x11_driver.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Sample {
    double firstFrameMs;
    long peakKiB;
};

// The environment a desktop would give a program.
std::vector<std::string> Desktop(const std::string& display, const std::string& runtimeDir)
{
    return {"DISPLAY=" + display, "LANG=C.UTF-8", "XDG_RUNTIME_DIR=" + runtimeDir,
            "HOME=" + runtimeDir};
}

Sample Measure(const std::string& display, const std::string& program,
               const std::string& runtimeDir)
{
    Display* x = XOpenDisplay(display.c_str());
    int damageEvent = 0, damageError = 0;
    if (!x || !XDamageQueryExtension(x, &damageEvent, &damageError))
        throw std::runtime_error("no X display " + display + " with the DAMAGE extension");
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    XSync(x, False);

    const auto started = ProbeClock::now();
    const pid_t pid = Start({program}, Desktop(display, runtimeDir));

    const auto deadline = started + std::chrono::seconds(30);
    Window painted = 0;
    double firstFrameMs = -1;
    XEvent event;
    while (!painted && NextEvent(x, event, deadline)) {
        if (event.type == CreateNotify) {
            XDamageCreate(x, event.xcreatewindow.window, XDamageReportNonEmpty);
            XFlush(x);
        } else if (event.type == damageEvent + XDamageNotify) {
            firstFrameMs = MillisecondsSince(started);
            painted = reinterpret_cast<XDamageNotifyEvent&>(event).drawable;
        }
    }
    if (painted)
        SendCloseRequest(x, painted);
    else
        kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    XCloseDisplay(x);
    if (!painted)
        throw std::runtime_error(program + " showed no frame");
    return {firstFrameMs, usage.ru_maxrss};
}

// The instructions callgrind counts up to the first call that puts an image on the screen (with
// or without shared memory), where it writes its first profile; the program is then stopped.
long long InstructionsToFirstFrame(const std::string& display, const std::string& program,
                                   const std::string& runtimeDir)
{
    const std::string profile = runtimeDir + "/callgrind.out";
    const pid_t pid =
        Start({"/usr/bin/valgrind", "--tool=callgrind", "--callgrind-out-file=" + profile,
               "--dump-before=xcb_put_image", "--dump-before=xcb_shm_put_image", program},
              Desktop(display, runtimeDir));
    // The profile is complete once its last line, the totals, is there.
    long long totals = -1;
    const auto deadline = ProbeClock::now() + std::chrono::seconds(120);
    while (totals < 0 && ProbeClock::now() < deadline) {
        std::ifstream first(profile + ".1");
        for (std::string line; std::getline(first, line);)
            if (line.starts_with("totals: "))
                totals = std::stoll(line.substr(8));
        if (totals < 0)
            poll(nullptr, 0, 100);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::remove((profile + ".1").c_str());
    std::remove(profile.c_str());
    if (totals < 0)
        throw std::runtime_error(program + " showed no frame under callgrind");
    return totals;
}

void Report(int runs, const std::vector<std::string>& programs)
{
    char runtimeDir[] = "/tmp/gatedrill-bench-XXXXXX";
    mkdtemp(runtimeDir);

    XvfbServer server;
    // One untimed start of each warms the file cache and fontconfig's cache alike for all.
    for (const std::string& program : programs)
        Measure(server.Display(), program, runtimeDir);
    std::map<std::string, std::vector<Sample>> samples;
    for (int run = 0; run < runs; ++run)
        for (const std::string& program : programs)
            samples[program].push_back(Measure(server.Display(), program, runtimeDir));

    auto medians = [&](const std::string& program) {
        std::vector<double> frames, memory;
        for (const Sample& s : samples[program]) {
            frames.push_back(s.firstFrameMs);
            memory.push_back(static_cast<double>(s.peakKiB));
        }
        return std::pair{Median(frames), Median(memory)};
    };
    const auto [baseFrame, baseMemory] = medians(programs[0]);
    std::printf("\nStart-up under Xvfb, medians of %d alternating runs\n", runs);
    std::printf("%-28s %14s %8s %8s %14s %8s %8s\n", "program", "first frame", "ratio", "target",
                "peak RSS", "ratio", "target");
    for (const std::string& program : programs) {
        const auto [frame, memory] = medians(program);
        const std::string name = program.substr(program.find_last_of('/') + 1);
        const bool isBaseline = program == programs[0];
        std::printf("%-28s %11.1f ms %8.3f %8s %10.0f KiB %8.3f %8s\n", name.c_str(), frame,
                    frame / baseFrame, isBaseline ? "" : "1.00", memory, memory / baseMemory,
                    isBaseline ? "" : "1.04");
    }

    std::printf("\nInstructions from exec to the first frame, counted by callgrind\n");
    std::printf("%-28s %14s %8s\n", "program", "instructions", "ratio");
    long long baseInstructions = 0;
    for (const std::string& program : programs) {
        const long long instructions =
            InstructionsToFirstFrame(server.Display(), program, runtimeDir);
        if (program == programs[0])
            baseInstructions = instructions;
        const std::string name = program.substr(program.find_last_of('/') + 1);
        std::printf("%-28s %12.1f M %8.3f\n", name.c_str(), instructions / 1e6,
                    static_cast<double>(instructions) / baseInstructions);
    }
    rmdir(runtimeDir);
}

} // namespace

int main(int argc, char** argv)
{
    return ProbeMain(argc, argv, "RUNS BASELINE PROGRAM...", Report);
}
