/*
 * Starts the tested program on its own X server with a fresh private folder, then waits until its
 * window is found, mapped and painted. A timeout leaves the window id at 0 instead of throwing.
 */
#include "program_session.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

std::string Required(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        throw std::runtime_error(std::string(name) + " is not set");
    return value;
}

std::string MakePrivateDirectory()
{
    // mkdtemp replaces the X's in place, so the string then holds the real name.
    std::string path = "/tmp/gatedrill-e2e-XXXXXX";
    if (!mkdtemp(path.data()))
        throw std::runtime_error("mkdtemp");
    return path;
}

} // namespace

// The client connects while members are initialised, so server_ must be declared before x_.
ProgramSession::ProgramSession()
    : runtimeDir_(MakePrivateDirectory()), x_(std::make_unique<XClient>(server_.Display())),
      variant_(&ExpectedFor(std::stoi(Required("GATEDRILL_VARIANT"))))
{
    program_ = std::make_unique<ChildProcess>(
        Required("GATEDRILL_PROGRAM"),
        std::vector<std::string>{"DISPLAY=" + server_.Display(), "LANG=C.UTF-8",
                                 "XDG_RUNTIME_DIR=" + runtimeDir_, "HOME=" + runtimeDir_});
    const std::string caption(variant_->WindowCaption);
    WaitUntil([&] { return (window_ = x_->FindWindow(caption)) != 0 && x_->IsMapped(window_); });
    // Painted once the circuit's silver shows at the picture's top-left corner.
    if (window_ && !WaitUntil([&] { return x_->Pixel(window_, 2, 42) == Rgb8{192, 192, 192}; }))
        window_ = 0;
}
