// SPDX-License-Identifier: GPL-3.0-or-later
#include "probe_driver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <poll.h>
#include <unistd.h>

// Gives the probes their shared plumbing: a child is forked into a chosen environment, X events
// are awaited by polling the connection until a deadline, and the timings are reduced to medians.
// ProbeMain wraps a probe's report and turns an exception into exit status 1.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // Of five values this is index 2; of four, the mean of indices 1 and 2.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double MillisecondsSince(ProbeClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(ProbeClock::now() - start).count();
}

bool NextEvent(Display* display, XEvent& event, ProbeClock::time_point deadline)
{
    // Events already queued in Xlib would not wake poll, so the queue is checked first, even past
    // the deadline.
    while (!XPending(display)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - ProbeClock::now());
        // Whole milliseconds only: 0.7 ms left counts as 0.
        if (left.count() <= 0)
            return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
    }
    XNextEvent(display, &event);
    return true;
}

pid_t Start(const std::vector<std::string>& command,
            const std::optional<std::vector<std::string>>& environment)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // The strings must outlive the pointers taken into them, up to the exec.
        std::vector<std::string> entries = environment.value_or(std::vector<std::string>{});
        std::vector<char*> envp, argv;
        for (std::string& entry : entries)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        // PATH is searched as this process has it, not as the given environment sets it.
        execvpe(argv[0], argv.data(), environment ? envp.data() : environ);
        // Reached only when exec fails; _exit skips the exit handlers and buffers copied from the
        // parent.
        _exit(127);
    }
    return pid;
}

int ProbeMain(int argc, char** argv, const char* usage, const ProbeReport& report)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
        return 2;
    }
    try {
        report(std::atoi(argv[1]), std::vector<std::string>(argv + 2, argv + argc));
    } catch (const std::exception& error) {
        const std::string name(argv[0]);
        std::fprintf(stderr, "%s: %s\n", name.substr(name.find_last_of('/') + 1).c_str(),
                     error.what());
        return 1;
    }
    return 0;
}
