// SPDX-License-Identifier: GPL-3.0-or-later
// Measures, from outside, the Windows programs' start-up under Wine: the time from exec to the
// window shown and painted, and the process's peak resident memory. Runs in a Wine session
// (tests/win32/wine_session.sh, with wine_env.sh's environment), each program given on the
// command line in turn, alternating, and prints medians and the ratio of each to the first (the
// baseline) and to the second (the floor: the same form as plain Win32).
//
// Wine shows a window in several flushes of its drawing (the frame first, the controls as they
// paint), so the first XDamage report says little. "Painted" is the first moment the window's
// pixels are those it settles on: each program is run once untimed and its window read after
// it has settled, three times 0.6 s apart; pixels that differ between the three (a blinking
// caret) are left out. A timed run then reads the window at each damage report until it shows
// that picture. A window of the baseline stays open meanwhile, as on a desktop (Report).

#include "probe_driver.h"
#include "x11_driver.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

struct Sample {
    double FirstFrameMs, PaintedMs;
    long PeakKiB;
};

// The window's pixels, and which of them stay the same once it has settled.
struct Settled {
    int Width = 0, Height = 0;
    std::vector<unsigned long> Pixels;
    std::vector<bool> Steady;
};

std::vector<unsigned long> Grab(Display* display, Window window, int& width, int& height)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return {};
    width = attributes.width;
    height = attributes.height;
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::vector<unsigned long> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
}

bool Shows(Display* display, Window window, const Settled& settled)
{
    int width = 0, height = 0;
    const std::vector<unsigned long> pixels = Grab(display, window, width, height);
    if (width != settled.Width || height != settled.Height || pixels.empty())
        return false;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        if (settled.Steady[i] && pixels[i] != settled.Pixels[i])
            return false;
    return true;
}

// The program's window: the first mapped top-level window of a fair size (Wine's own are 1 x 1).
bool IsProgramWindow(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) &&
           attributes.map_state == IsViewable && attributes.width > 100 && attributes.height > 100;
}

// One start: with the settled picture, timed until it shows; without, read once it has settled.
Sample Run(const std::string& display, const std::string& program, Settled& settled)
{
    Display* x = XOpenDisplay(display.c_str());
    int damageEvent = 0, damageError = 0;
    if (!x || !XDamageQueryExtension(x, &damageEvent, &damageError))
        throw std::runtime_error("no X display " + display + " with the DAMAGE extension");
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    XSync(x, False);

    const bool timed = !settled.Pixels.empty();
    const auto started = ProbeClock::now();
    const pid_t pid = Start({"wine", program});
    const auto deadline = started + std::chrono::seconds(30);
    Window shown = 0;
    std::optional<double> firstFrame, painted;
    XEvent event;
    while (!painted && NextEvent(x, event, deadline)) {
        if (event.type == CreateNotify) {
            // Wine makes input-only windows too, which take no damage.
            XWindowAttributes attributes;
            if (XGetWindowAttributes(x, event.xcreatewindow.window, &attributes) &&
                attributes.c_class == InputOutput)
                XDamageCreate(x, event.xcreatewindow.window, XDamageReportNonEmpty);
            XFlush(x);
            continue;
        }
        if (event.type != damageEvent + XDamageNotify)
            continue;
        const auto& damage = reinterpret_cast<XDamageNotifyEvent&>(event);
        XDamageSubtract(x, damage.damage, None, None);
        if (!shown && IsProgramWindow(x, damage.drawable))
            shown = damage.drawable;
        if (damage.drawable != shown)
            continue;
        if (!firstFrame)
            firstFrame = MillisecondsSince(started);
        if (!timed)
            break;
        if (Shows(x, shown, settled))
            painted = MillisecondsSince(started);
    }
    if (shown && !timed) {
        std::vector<std::vector<unsigned long>> reads;
        for (int read = 0; read < 3; ++read) {
            std::this_thread::sleep_for(std::chrono::milliseconds(read ? 600 : 2000));
            reads.push_back(Grab(x, shown, settled.Width, settled.Height));
        }
        settled.Pixels = reads[0];
        for (std::size_t i = 0; i < reads[0].size(); ++i)
            settled.Steady.push_back(reads[1].size() == reads[0].size() &&
                                     reads[2].size() == reads[0].size() &&
                                     reads[1][i] == reads[0][i] && reads[2][i] == reads[0][i]);
    }
    if (shown)
        SendCloseRequest(x, shown);
    else
        kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    XCloseDisplay(x);
    if (!shown || (timed && !painted))
        throw std::runtime_error(program + " showed no painted window");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " did not end with exit code 0");
    return {firstFrame.value_or(-1), painted.value_or(-1), usage.ru_maxrss};
}

std::string Name(const std::string& path)
{
    return path.substr(path.find_last_of('/') + 1);
}

// Wine's windows come and go while they are looked at: an error about one that has gone is
// no error of the measurement.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

void Report(int runs, const std::vector<std::string>& programs)
{
    if (programs.size() < 2)
        throw std::runtime_error("give the baseline and the floor before the programs");
    XSetErrorHandler(IgnoreError);
    const char* display = std::getenv("DISPLAY");
    if (!display)
        throw std::runtime_error("no DISPLAY: run this in tests/win32/wine_session.sh");
    // Wine's desktop process lives while a program shows a window, and starts anew with the
    // next one otherwise. One window of the baseline stays open throughout, as on a desktop
    // where other windows are open, so that no start pays for the desktop's.
    XClient x(display);
    const pid_t keeper = Start({"wine", programs[0]});
    XWindowId kept = 0;
    if (!WaitUntil([&] { return (kept = x.FindTitledWindow()) != 0; }))
        throw std::runtime_error(programs[0] + " showed no window");

    std::map<std::string, Settled> settled;
    for (const std::string& program : programs)
        Run(display, program, settled[program]);
    std::map<std::string, std::vector<Sample>> samples;
    for (int run = 0; run < runs; ++run)
        for (const std::string& program : programs)
            samples[program].push_back(Run(display, program, settled[program]));
    x.RequestClose(kept);
    waitpid(keeper, nullptr, 0);

    struct Medians {
        double FirstFrame, Painted, Memory;
    };
    auto medians = [&](const std::string& program) {
        std::vector<double> first, painted, memory;
        for (const Sample& s : samples[program]) {
            first.push_back(s.FirstFrameMs);
            painted.push_back(s.PaintedMs);
            memory.push_back(static_cast<double>(s.PeakKiB));
        }
        return Medians{Median(first), Median(painted), Median(memory)};
    };
    const Medians base = medians(programs[0]);
    const Medians floor = medians(programs[1]);
    std::printf("\nStart-up under Wine, from exec to the window painted, medians of %d alternating "
                "runs; painted as a ratio to %s and to %s\n",
                runs, Name(programs[0]).c_str(), Name(programs[1]).c_str());
    std::printf("%-36s %12s %12s %8s %8s %14s %8s\n", "program", "first frame", "painted", "ratio",
                "floor", "peak RSS", "ratio");
    for (const std::string& program : programs) {
        const Medians m = medians(program);
        std::printf("%-36s %9.1f ms %9.1f ms %8.3f %8.3f %10.0f KiB %8.3f\n", Name(program).c_str(),
                    m.FirstFrame, m.Painted, m.Painted / base.Painted, m.Painted / floor.Painted,
                    m.Memory, m.Memory / base.Memory);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return ProbeMain(argc, argv, "RUNS BASELINE.exe FLOOR.exe PROGRAM.exe...", Report);
}
