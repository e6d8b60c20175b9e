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

#include "x11_driver.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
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

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool NextEvent(Display* display, XEvent& event, std::chrono::steady_clock::time_point deadline)
{
    while (!XPending(display)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
    }
    XNextEvent(display, &event);
    return true;
}

// Starts the command (a program and its arguments) in the environment a desktop would give it.
pid_t Start(const std::vector<std::string>& command, const std::string& display,
            const std::string& runtimeDir)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<std::string> environment{"DISPLAY=" + display, "LANG=C.UTF-8",
                                             "XDG_RUNTIME_DIR=" + runtimeDir, "HOME=" + runtimeDir};
        std::vector<char*> envp, argv;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    return pid;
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

    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = Start({program}, display, runtimeDir);

    const auto deadline = started + std::chrono::seconds(30);
    Window painted = 0;
    double firstFrameMs = -1;
    XEvent event;
    while (!painted && NextEvent(x, event, deadline)) {
        if (event.type == CreateNotify) {
            XDamageCreate(x, event.xcreatewindow.window, XDamageReportNonEmpty);
            XFlush(x);
        } else if (event.type == damageEvent + XDamageNotify) {
            firstFrameMs = std::chrono::duration<double, std::milli>(
                               std::chrono::steady_clock::now() - started)
                               .count();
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
              display, runtimeDir);
    // The profile is complete once its last line, the totals, is there.
    long long totals = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (totals < 0 && std::chrono::steady_clock::now() < deadline) {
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
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS BASELINE PROGRAM...\n", argv[0]);
        return 2;
    }
    try {
        Report(std::atoi(argv[1]), std::vector<std::string>(argv + 2, argv + argc));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_probe: %s\n", error.what());
        return 1;
    }
    return 0;
}
