// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the start-up probes share: starting a program, waiting for X events against a deadline,
// the medians, and the command line RUNS BASELINE PROGRAM..., each program run in turn and
// compared with the first.

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

using ProbeClock = std::chrono::steady_clock;

double Median(std::vector<double> values);

double MillisecondsSince(ProbeClock::time_point start);

// The next event, or false once the deadline has passed with none.
bool NextEvent(Display* display, XEvent& event, ProbeClock::time_point deadline);

// Starts the command (a program, found on PATH, and its arguments) in the given environment, or
// in this process's own.
pid_t Start(const std::vector<std::string>& command,
            const std::optional<std::vector<std::string>>& environment = std::nullopt);

// Reads RUNS and the programs, the baseline first, from the command line and reports on them;
// what goes wrong is printed in one line under the probe's name.
using ProbeReport = std::function<void(int runs, const std::vector<std::string>& programs)>;
int ProbeMain(int argc, char** argv, const char* usage, const ProbeReport& report);
