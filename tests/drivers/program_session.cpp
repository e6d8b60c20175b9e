// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_session.h"

#include "expected_layout.h"
#include "required_variable.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

std::string MakePrivateDirectory()
{
    std::string path = "/tmp/gatedrill-e2e-XXXXXX";
    if (!mkdtemp(path.data()))
        throw std::runtime_error("mkdtemp");
    return path;
}

// The environment a desktop would give the program, plus the sanitizers' settings of a
// sanitizer build, so that the program reports to the same rules as the tests, plus the test's
// own entries, each in the place of any of the same name.
std::vector<std::string> ProgramEnvironment(const std::string& display,
                                            const std::string& runtimeDir,
                                            const std::vector<std::string>& own)
{
    std::vector<std::string> environment{"DISPLAY=" + display, "LANG=C.UTF-8",
                                         "XDG_RUNTIME_DIR=" + runtimeDir, "HOME=" + runtimeDir,
                                         "PATH=/usr/bin:/bin"};
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = std::getenv(name))
            environment.push_back(std::string(name) + "=" + value);
    for (const std::string& entry : own) {
        const std::string name = entry.substr(0, entry.find('=') + 1);
        std::erase_if(environment, [&](const std::string& e) { return e.starts_with(name); });
        environment.push_back(entry);
    }
    return environment;
}

// The program's command line: the built program, run under GATEDRILL_WRAPPER (a command and
// its options, separated by spaces) when that is set, as the valgrind run does.
std::vector<std::string> ProgramCommand()
{
    std::vector<std::string> command;
    if (const char* wrapper = std::getenv("GATEDRILL_WRAPPER")) {
        std::istringstream words(wrapper);
        for (std::string word; words >> word;)
            command.push_back(word);
    }
    command.push_back(Required("GATEDRILL_PROGRAM"));
    return command;
}

} // namespace

ProgramSession::ProgramSession(const std::vector<std::string>& environment)
    : runtimeDir_(MakePrivateDirectory()), x_(std::make_unique<XClient>(server_.Display())),
      variant_(&ExpectedFor(std::stoi(Required("GATEDRILL_VARIANT"))))
{
    program_ = std::make_unique<ChildProcess>(
        ProgramCommand(), ProgramEnvironment(server_.Display(), runtimeDir_, environment));
    const std::string caption(variant_->WindowCaption);
    WaitUntil([&] { return (window_ = x_->FindWindow(caption)) != 0 && x_->IsMapped(window_); });
    // Painted once the circuit's silver shows at the picture's top-left corner.
    const ClientPoint painted = PictureCorner();
    if (window_ && !WaitUntil([&] {
            return x_->Pixel(window_, painted.X, painted.Y) == Rgb8{192, 192, 192};
        }))
        window_ = 0;
}

ProgramSession::~ProgramSession()
{
    program_.reset();
    std::filesystem::remove_all(runtimeDir_);
}
