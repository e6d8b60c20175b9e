#pragma once

#include <QApplication>

// The application object. It hands Qt no command line: the programs read no arguments.
class TApplication {
public:
    TApplication();
    // Runs the event loop until the last window has closed; gives the process's exit code.
    int Run();

private:
    int argc_ = 1;
    char programName_[10] = "gatedrill";
    char* argv_[2] = {programName_, nullptr};
    QApplication app_;
};
