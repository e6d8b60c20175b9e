// SPDX-License-Identifier: GPL-3.0-or-later
// Measures from outside, under a private Xvfb, what large texts and held keys cost a program:
// - its CPU use while nobody types, with 1 MiB and then 8 MiB of digits, of Hebrew and of emoji
//   pasted into the focused answer box, how long each keeps it busy, and how long a click on
//   Answer then takes to show, against a one-digit answer;
// - its resident memory before and after many cycles of paste, select all, delete in X1;
// - how soon it handles a click after Ctrl+V has been held down in X1, and after a digit has
//   been held down in X2 with 1 MiB in it;
// - how soon its window answers a window manager's ping after a paste of 1, 4 and 8 MiB of
//   Latin, of mixed left-to-right scripts, of right-to-left text and of emoji into the answer
//   box, after keys that delete and type amid what it then holds, and after a click on Start.
//
// Usage: load_probe PROGRAM [CYCLES] [HOLD_SECONDS]

#include "expected_layout.h"
#include "x11_driver.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include <poll.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// In the window's client pixels.
using Box = ExpectedControl;
const ExpectedControls layout = ExpectedLayout("");
const Box &edit1 = layout[Edit1], &edit2 = layout[Edit2], &edit3 = layout[Edit3];
const Box &edit5 = layout[Edit5], &edit6 = layout[Edit6];
const Box &start = layout[BitBtn1], &answer = layout[BitBtn2];
const ClientPoint painted = PictureCorner();

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// User and system CPU time the process has used so far.
double CpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the command name, which is in parentheses and may hold spaces.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14)
            user = std::stoull(field);
        if (index == 15) {
            system = std::stoull(field);
            break;
        }
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long ResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

std::string Repeated(const std::string& piece, std::size_t bytes)
{
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes)
        text += piece;
    return text;
}

// One run of the program, its window found and painted.
class Run {
public:
    explicit Run(const std::string& program)
        : runtimeDir_(MakeRuntimeDir()), x_(server_.Display()),
          program_({program},
                   {"DISPLAY=" + server_.Display(), "LANG=C.UTF-8",
                    "XDG_RUNTIME_DIR=" + runtimeDir_, "HOME=" + runtimeDir_, "PATH=/usr/bin:/bin"}),
          keys_(XOpenDisplay(server_.Display().c_str()))
    {
        if (!WaitUntil([&] { return (window_ = x_.FindTitledWindow()) != 0; }))
            throw std::runtime_error(program + " showed no window");
        // Painted once the circuit's silver shows at the picture's top-left corner.
        if (!WaitUntil([&] {
                return x_.Pixel(window_, painted.X, painted.Y) == Rgb8{192, 192, 192};
            }))
            throw std::runtime_error(program + " did not paint its window");
    }

    ~Run()
    {
        XCloseDisplay(keys_);
        x_.RequestClose(window_);
        program_.WaitForExit(60s);
        std::filesystem::remove_all(runtimeDir_);
    }

    XClient& X() { return x_; }
    pid_t Pid() const { return program_.Pid(); }

    void Click(const Box& box) { x_.Click(window_, box.CentreX(), box.CentreY()); }

    // Clicks the box and pastes the text into it through the X clipboard.
    void Paste(const Box& box, const std::string& text)
    {
        Click(box);
        x_.OwnClipboard();
        x_.Key("v", false, true);
        if (!x_.ServeClipboard(text, 120s))
            throw std::runtime_error("the program did not paste");
    }

    std::vector<Rgb8> Shot(const Box& box)
    {
        int width = 0, height = 0;
        const std::vector<Rgb8> all = x_.Grab(window_, width, height);
        std::vector<Rgb8> part;
        for (int y = box.Top; y < box.Top + box.Height && y < height; ++y)
            for (int x = box.Left; x < box.Left + box.Width && x < width; ++x)
                part.push_back(all[static_cast<std::size_t>(y) * width + x]);
        return part;
    }

    // Seconds from now until the box shows something else than it does now.
    double SecondsUntilChanged(const Box& box, const std::function<void()>& action,
                               std::chrono::seconds timeout = 300s)
    {
        const std::vector<Rgb8> before = Shot(box);
        const auto started = Clock::now();
        action();
        if (!WaitUntil([&] { return Shot(box) != before; }, timeout))
            return -1;
        return Seconds(Clock::now() - started);
    }

    // Percent of one core the program uses over the given time.
    double CpuPercent(std::chrono::seconds over)
    {
        const double before = CpuSeconds(Pid());
        std::this_thread::sleep_for(over);
        return (CpuSeconds(Pid()) - before) * 100 / static_cast<double>(over.count());
    }

    // Seconds from now until the program uses less than half a core over a second, as it does
    // once it has handled what it was given; -1 if it never does within the timeout.
    double SecondsUntilIdle(std::chrono::seconds timeout = 600s)
    {
        const auto started = Clock::now();
        while (CpuPercent(1s) >= 50)
            if (Clock::now() - started > timeout)
                return -1;
        return Seconds(Clock::now() - started);
    }

    // Seconds from now until the window answers a window manager's ping (_NET_WM_PING) sent
    // after the action, as a window manager tells whether a window still responds. Qt answers a
    // ping as it reads it, and it may read one that arrives with a key or a click before it
    // handles them: so a second ping goes once the first is answered, and it is answered once
    // the program is done with what came before. -1 if either is not answered within the timeout.
    double SecondsUntilPingAnswered(const std::function<void()>& action,
                                    std::chrono::seconds timeout = 300s)
    {
        const auto started = Clock::now();
        action();
        const auto deadline = started + timeout;
        for (int round = 0; round < 2; ++round)
            if (!Pinged(deadline))
                return -1;
        return Seconds(Clock::now() - started);
    }

    // Keys held down through XTEST: the server repeats them as a keyboard does.
    void Hold(const char* keysym, bool down)
    {
        XTestFakeKeyEvent(keys_, XKeysymToKeycode(keys_, XStringToKeysym(keysym)), down,
                          CurrentTime);
        XSync(keys_, False);
    }

private:
    static std::string MakeRuntimeDir()
    {
        std::string path = "/tmp/gatedrill-load-XXXXXX";
        if (!mkdtemp(path.data()))
            throw std::runtime_error("mkdtemp");
        return path;
    }

    bool Pinged(Clock::time_point deadline)
    {
        const Atom protocols = XInternAtom(keys_, "WM_PROTOCOLS", False);
        const Atom ping = XInternAtom(keys_, "_NET_WM_PING", False);
        // The answer goes to the root window, for whoever listens there.
        XSelectInput(keys_, DefaultRootWindow(keys_), StructureNotifyMask);
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = window_;
        request.xclient.message_type = protocols;
        request.xclient.format = 32;
        request.xclient.data.l[0] = static_cast<long>(ping);
        request.xclient.data.l[1] = ++pings_;
        request.xclient.data.l[2] = static_cast<long>(window_);
        XSendEvent(keys_, window_, False, NoEventMask, &request);
        XFlush(keys_);
        while (Clock::now() < deadline) {
            if (!XPending(keys_)) {
                pollfd connection{ConnectionNumber(keys_), POLLIN, 0};
                poll(&connection, 1, 10);
                continue;
            }
            XEvent event;
            XNextEvent(keys_, &event);
            if (event.type == ClientMessage && event.xclient.message_type == protocols &&
                static_cast<Atom>(event.xclient.data.l[0]) == ping &&
                event.xclient.data.l[1] == pings_)
                return true;
        }
        return false;
    }

    std::string runtimeDir_;
    XvfbServer server_;
    XClient x_;
    ChildProcess program_;
    Display* keys_;
    XWindowId window_ = 0;
    long pings_ = 0;
};

// Digits and spaces, and beside them two kinds of text that Qt lays out otherwise: Hebrew,
// written right to left, and emoji, drawn from a colour font.
const struct {
    const char* Name;
    const char* Piece;
} largeTexts[] = {
    {"Latin", "10 "}, {"Hebrew", "\u05e9\u05dc\u05d5\u05dd "}, {"emoji", "\U0001f44d\U0001f389 "}};

void IdleWithLargeTexts(const std::string& program)
{
    Run run(program);
    if (run.SecondsUntilChanged(answer, [&] { run.Click(start); }) < 0)
        throw std::runtime_error("Start showed no Answer button");
    run.X().Type("0");
    const double shortAnswer = run.SecondsUntilChanged(edit6, [&] { run.Click(answer); });
    std::printf("%-52s %10.3f s\n", "click on Answer to shown, one-digit answer", shortAnswer);
    for (const auto& large : largeTexts) {
        for (const int mebibytes : {1, 8}) {
            const std::string text =
                Repeated(large.Piece, static_cast<std::size_t>(mebibytes) << 20);
            run.Paste(edit5, text);
            const double busy = run.SecondsUntilIdle();
            // The first blinks settle meanwhile.
            std::this_thread::sleep_for(2s);
            const double idle = run.CpuPercent(10s);
            std::printf("%d MiB of %s in the focused answer box: busy %.1f s after the paste, "
                        "then idle CPU %.2f %% of a core\n",
                        mebibytes, large.Name, busy, idle);
            const double click = run.SecondsUntilChanged(edit6, [&] { run.Click(answer); });
            std::printf("click on Answer to shown, %d MiB answer of %s %*.3f s\n", mebibytes,
                        large.Name, static_cast<int>(22 - std::strlen(large.Name)), click);
        }
    }
}

// Each script in a text of its own: Latin words with digits; Cyrillic, Greek, Chinese,
// Devanagari and Thai, all left to right; Hebrew and Arabic with digits between them; emoji.
const struct {
    const char* Name;
    const char* Piece;
} answerTexts[] = {
    {"Latin", "answer 10 "},
    {"mixed", "\u041e\u0442\u0432\u0435\u0442 \u1f08\u03c0\u03ac\u03bd\u03c4\u03b7\u03c3\u03b7 "
              "\u7b54\u6848 \u0909\u0924\u094d\u0924\u0930 \u0e04\u0e33\u0e15\u0e2d\u0e1a "},
    {"right-to-left", "\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627 10 "},
    {"emoji", "\U0001f44d\U0001f389 "},
};

// For each text and size, in a program of its own: the paste into the answer box, then where a
// click puts the cursor among what the box shows, Backspace and a digit typed, and a click on
// Start, each timed to the window's answer to a ping sent right after it.
void AnswersWithLongTexts(const std::string& program)
{
    for (const auto& long_ : answerTexts)
        for (const int mebibytes : {1, 4, 8}) {
            Run run(program);
            const std::string text =
                Repeated(long_.Piece, static_cast<std::size_t>(mebibytes) << 20);
            run.Click(edit5);
            run.X().OwnClipboard();
            const double paste = run.SecondsUntilPingAnswered([&] {
                run.X().Key("v", false, true);
                if (!run.X().ServeClipboard(text, 120s))
                    throw std::runtime_error("the program did not paste");
            });
            run.SecondsUntilIdle();
            run.Click(edit5);
            const double erased = run.SecondsUntilPingAnswered([&] { run.X().Key("BackSpace"); });
            const double typed = run.SecondsUntilPingAnswered([&] { run.X().Key("5"); });
            const double started = run.SecondsUntilPingAnswered([&] { run.Click(start); });
            std::printf("%d MiB of %-13s into the answer box, to the ping answered: paste %6.3f "
                        "s, Backspace %6.3f s, 5 %6.3f s, Start %6.3f s\n",
                        mebibytes, long_.Name, paste, erased, typed, started);
        }
}

void PasteAndClearCycles(const std::string& program, int cycles)
{
    Run run(program);
    run.Paste(edit1, Repeated("0123456789", 10'000));
    // The program's own clipboard from here on, so that each paste is the program's work alone.
    run.X().Key("a", false, true);
    run.X().Key("c", false, true);
    run.X().Key("Delete");
    run.CpuPercent(1s);
    const long before = ResidentKiB(run.Pid());
    for (int cycle = 0; cycle < cycles; ++cycle) {
        run.X().Key("v", false, true);
        run.X().Key("a", false, true);
        run.X().Key("Delete");
        // Now and then the program is let catch up, as a person's pace would: keys sent far
        // faster than they are handled would pile up in the program's event queue instead.
        if (cycle % 100 == 99) {
            run.SecondsUntilChanged(edit2, [&] { run.Click(edit2); });
            run.SecondsUntilChanged(edit1, [&] { run.Click(edit1); });
        }
    }
    // Handled after every key sent before it.
    const double wait = run.SecondsUntilChanged(
        answer, [&] { run.Click(start); }, 600s);
    const long after = ResidentKiB(run.Pid());
    std::printf("resident memory, before and after %d cycles of paste 10,000 characters, select "
                "all, delete in X1: %ld KiB, %ld KiB (%+ld KiB; done %.1f s after the last key)\n",
                cycles, before, after, after - before, wait);
}

void HeldKeys(const std::string& program, int holdSeconds)
{
    Run run(program);
    auto hold = [&](const char* keysym, bool control) {
        if (control)
            run.Hold("Control_L", true);
        run.Hold(keysym, true);
        std::this_thread::sleep_for(std::chrono::seconds(holdSeconds));
        run.Hold(keysym, false);
        if (control)
            run.Hold("Control_L", false);
    };
    run.Paste(edit1, Repeated("0123456789", 64 << 10));
    run.X().Key("a", false, true);
    run.X().Key("c", false, true);
    run.X().Key("End");
    run.CpuPercent(1s);
    hold("v", true);
    const double pasted = run.SecondsUntilChanged(
        answer, [&] { run.Click(start); }, 600s);
    std::printf("Ctrl+V with 64 KiB held for %d s in X1: release to a click on Start shown %7.3f "
                "s\n",
                holdSeconds, pasted);

    run.Paste(edit2, Repeated("10 ", 1 << 20));
    run.CpuPercent(1s);
    hold("0", false);
    // X3's frame shows that it has the focus.
    const double typed = run.SecondsUntilChanged(
        edit3, [&] { run.Click(edit3); }, 600s);
    std::printf("0 held for %d s in X2 holding 1 MiB: release to a click on X3 shown %11.3f s\n",
                holdSeconds, typed);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [CYCLES] [HOLD_SECONDS]\n", argv[0]);
        return 2;
    }
    const std::string program = argv[1];
    const int cycles = argc > 2 ? std::atoi(argv[2]) : 10'000;
    const int holdSeconds = argc > 3 ? std::atoi(argv[3]) : 30;
    // Each figure shows as soon as it is measured.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        std::printf("\nLarge texts and held keys, %s under Xvfb\n",
                    program.substr(program.find_last_of('/') + 1).c_str());
        AnswersWithLongTexts(program);
        IdleWithLargeTexts(program);
        PasteAndClearCycles(program, cycles);
        HeldKeys(program, holdSeconds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "load_probe: %s\n", error.what());
        return 1;
    }
    return 0;
}
