// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The application object: made once, before any window, and run until its main window has
// closed. It reads no command line, and its name is the program's installed file name, under
// which the desktop groups and titles its windows. Where no window can be opened, the program
// says why in one line and exits with NoDisplayExitCode.

#include "values.h"

#include <memory>
#include <string>

inline constexpr int NoDisplayExitCode = 2;

class TApplication {
public:
    explicit TApplication(const std::string& programName);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The toolkit's own texts (an edit box's context menu, say) in this language, whatever the
    // desktop's locale.
    void UseLanguage(Language language);
    // The font of everything but menus, which keep the desktop's.
    void UseFont(const FontSpec& font);
    // Runs the event loop until the main window has closed; gives the process's exit code.
    int Run();

    class Backend;

private:
    std::unique_ptr<Backend> backend_;
};
