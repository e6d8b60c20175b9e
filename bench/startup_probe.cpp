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

#include "x11_driver.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <poll.h>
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
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string displayVar = "DISPLAY=" + display;
        const std::string runtimeVar = "XDG_RUNTIME_DIR=" + runtimeDir;
        const std::string homeVar = "HOME=" + runtimeDir;
        char* envp[] = {const_cast<char*>(displayVar.c_str()), const_cast<char*>("LANG=C.UTF-8"),
                        const_cast<char*>(runtimeVar.c_str()), const_cast<char*>(homeVar.c_str()),
                        nullptr};
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        execve(program.c_str(), argv, envp);
        _exit(127);
    }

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
                    frame / baseFrame, isBaseline ? "" : "1.10", memory, memory / baseMemory,
                    isBaseline ? "" : "1.05");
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
