// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One built program running in its own X server, its window found and painted: the start of
// every end-to-end test. The program and its variant come from the environment that CTest sets;
// a test may add variables to the desktop's or take the place of some (LANG=C, say).

#include "expected_variant.h"
#include "x11_driver.h"

#include <memory>

class ProgramSession {
public:
    // environment: NAME=value entries that add to, or take the place of, the desktop's.
    explicit ProgramSession(const std::vector<std::string>& environment = {});
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    XClient& X() { return *x_; }
    const std::string& Display() const { return server_.Display(); }
    XWindowId Window() const { return window_; }
    ChildProcess& Program() { return *program_; }
    const ExpectedVariant& Variant() const { return *variant_; }

    bool Started() const { return window_ != 0; }

private:
    std::string runtimeDir_;
    XvfbServer server_;
    std::unique_ptr<XClient> x_;
    std::unique_ptr<ChildProcess> program_;
    const ExpectedVariant* variant_;
    XWindowId window_ = 0;
};
