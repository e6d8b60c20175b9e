// SPDX-License-Identifier: GPL-3.0-or-later
#include "wine_window.h"

#include "expected_layout.h"
#include "required_variable.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts a Windows program and a probe as child processes, then combines two views of the window:
// text answers from the probe over a pair of pipes, and pixels and pointer events through the X
// server. Commands go out through Ask, Line cuts the replies into lines, and Parse turns a "read"
// answer into a FormReading. The WineWindow constructor must succeed first: it fills window_ and
// the client offsets that the pixel, click and drag methods add to their coordinates. A window_ of
// 0 marks a failed start.
extern char** environ;

namespace {

std::vector<std::string> SessionEnvironment()
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.push_back(*entry);
    return environment;
}

ChildWindow ParseChild(const std::string& line)
{
    // Fields are split on whitespace, so the class name must be a single word. For "child 5 Button
    // 1 1 0 10 20 90 45 Save all" the Id is 5, Place is 10, 20, 90, 45 and Text is "Save all".
    std::istringstream fields(line);
    std::string word;
    ChildWindow child;
    int enabled = 0, visible = 0, focused = 0;
    fields >> word >> child.Id >> child.Class >> enabled >> visible >> focused >>
        child.Place.Left >> child.Place.Top >> child.Place.Right >> child.Place.Bottom;
    child.Enabled = enabled;
    child.Visible = visible;
    child.Focused = focused;
    // The text is the rest of the line after the one space that ends the rectangle.
    std::getline(fields, child.Text);
    // The space before the text is still in the stream after the last number; a line without text
    // leaves nothing to erase.
    if (!child.Text.empty())
        child.Text.erase(0, 1);
    return child;
}

FormReading Parse(const std::vector<std::string>& lines)
{
    // Lines with an unknown key, such as "end" or "none", are skipped, so an answer of just "none"
    // gives a form with its default values.
    FormReading form;
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        int first = 0, second = 0;
        if (key == "caption") {
            // The text starts after the 8 characters of "caption ", taken with substr so that
            // spaces inside it survive. The size check covers an empty caption, with or without
            // its trailing space.
            form.Caption = line.size() > 8 ? line.substr(8) : "";
        } else if (key == "frame") {
            fields >> form.Frame.Left >> form.Frame.Top >> form.Frame.Right >> form.Frame.Bottom;
        } else if (key == "client") {
            fields >> form.ClientX >> form.ClientY >> form.ClientWidth >> form.ClientHeight;
        } else if (key == "scrollbars") {
            fields >> first >> second;
            form.HorizontalScrollBar = first;
            form.VerticalScrollBar = second;
        } else if (key == "active") {
            fields >> first >> second;
            form.Active = first;
            form.Foreground = second;
        } else if (key == "child") {
            form.Children.push_back(ParseChild(line));
            // Ids are noted in the order the lines arrive, which is the Z order; the sort below
            // reorders Children and would lose it.
            form.ZOrder.push_back(form.Children.back().Id);
        }
    }
    std::sort(form.Children.begin(), form.Children.end(),
              [](const ChildWindow& a, const ChildWindow& b) { return a.Id < b.Id; });
    return form;
}

} // namespace

std::vector<std::string> UnderWine(const std::string& program)
{
    return {"sh", Required("GATEDRILL_WINE_RUN"), Required("GATEDRILL_WINE_FOLDER"), program};
}

Screenshot::Screenshot(std::vector<Rgb8> pixels, int width, int height, int clientLeft,
                       int clientTop)
    : pixels_(std::move(pixels)), width_(width), height_(height), clientLeft_(clientLeft),
      clientTop_(clientTop)
{
}

Rgb8 Screenshot::At(int x, int y) const
{
    const int column = clientLeft_ + x, row = clientTop_ + y;
    // Coordinates may be negative to reach the frame. With a width of 200 and a client origin of
    // 4, 26, At(0, 0) reads index 26 * 200 + 4 = 5204, and At(-4, -26) reads index 0.
    if (column < 0 || row < 0 || column >= width_ || row >= height_ || pixels_.empty())
        return {-1, -1, -1};
    return pixels_[static_cast<std::size_t>(row) * width_ + column];
}

std::optional<int> FormReading::Focused() const
{
    // The result is a position in Children, which Parse sorts by Id, and not the Id itself.
    for (std::size_t i = 0; i < Children.size(); ++i)
        if (Children[i].Focused)
            return static_cast<int>(i);
    return std::nullopt;
}

WindowProbe::WindowProbe(const std::vector<std::string>& command)
{
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        throw std::runtime_error("pipe");
    // A copy, because argv needs pointers to writable characters and the command is const.
    std::vector<std::string> words = command;
    std::vector<std::string> environment = SessionEnvironment();
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        // The child must not keep the writing end of its own input: while it is open, closing to_
        // in the parent would not bring end of input.
        close(in[1]);
        close(out[0]);
        std::vector<char*> argv, envp;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        execvpe(argv[0], argv.data(), envp.data());
        // Reached only when execvpe fails. _exit leaves without running the exit handlers or
        // flushing the buffers copied from the parent.
        _exit(127);
    }
    close(in[0]);
    // With the parent's copy of the writing end closed, read can report end of file once the probe
    // is gone, and Line need not wait for its deadline.
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
    // A probe that has gone must not end the test by SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
}

WindowProbe::~WindowProbe()
{
    // End of input ends the probe.
    close(to_);
    close(from_);
    // With WNOHANG, waitpid gives 0 while the probe still runs. It then has up to 5 s to end by
    // itself, looked at every 10 ms.
    if (waitpid(pid_, nullptr, WNOHANG) == 0) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (waitpid(pid_, nullptr, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        if (kill(pid_, SIGKILL) == 0)
            waitpid(pid_, nullptr, 0);
    }
}

std::string WindowProbe::Line()
{
    // One deadline for the whole line, however many reads it takes.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    for (;;) {
        const std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            // Whatever follows the newline stays in pending_ for the next call, since one read may
            // bring several lines.
            pending_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{from_, POLLIN, 0};
        // The time left is checked before poll, which would take a negative timeout as waiting
        // without limit.
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            throw std::runtime_error("the probe did not answer");
        char buffer[4096];
        const ssize_t got = read(from_, buffer, sizeof buffer);
        if (got <= 0)
            throw std::runtime_error("the probe has gone");
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

std::vector<std::string> WindowProbe::Ask(const std::string& command)
{
    const std::string line = command + "\n";
    if (write(to_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        throw std::runtime_error("the probe takes no command");
    std::vector<std::string> answer{Line()};
    // A "read" answer runs to "end", except "none", which stands alone; waiting for more after it
    // would end in the timeout.
    if (command == "read" && answer.front() != "none")
        while (answer.back() != "end")
            answer.push_back(Line());
    return answer;
}

std::vector<std::string> WindowProbe::AskUntilEnd(const std::string& command)
{
    std::vector<std::string> answer = Ask(command);
    while (answer.back() != "end")
        answer.push_back(Line());
    return answer;
}

WineWindow::WineWindow() : x_(Required("DISPLAY"))
{
    const ExpectedVariant& variant = ExpectedFor(std::stoi(Required("GATEDRILL_VARIANT")));
    program_ = std::make_unique<ChildProcess>(UnderWine(Required("GATEDRILL_PROGRAM")),
                                              SessionEnvironment());
    probe_ = std::make_unique<WindowProbe>(UnderWine(Required("GATEDRILL_PROBE")));
    const std::string caption(variant.WindowCaption);
    const bool found = WaitUntil([&] {
        return program_->Running() && probe_->Ask("find " + caption).front() == "found" &&
               (window_ = x_.FindWindow(caption)) != 0 && x_.IsMapped(window_);
    });
    if (!found) {
        // The search may have stored a window that was never mapped, so window_ is cleared for
        // Started() to return false.
        window_ = 0;
        return;
    }
    const FormReading form = Read();
    // Both origins are screen positions, so their difference is the offset inside the window: a
    // frame at 100 and a client area at 104 give 4. Pixel uses these offsets, so they are set
    // before the painting check.
    clientLeft_ = form.ClientX - form.Frame.Left;
    clientTop_ = form.ClientY - form.Frame.Top;
    // Painted once the circuit's silver shows in the picture, the gauge's ring is black, and
    // nothing changes from one look to the next: Wine shows the controls as they paint.
    const ExpectedControl image = ExpectedLayout("")[Image1], gauge = ExpectedLayout("")[Gauge1];
    int width = 0, height = 0;
    std::vector<Rgb8> last;
    const bool painted = WaitUntil([&] {
        if (Pixel(image.Left + 300, image.Top + 210) != Rgb8{192, 192, 192} ||
            Pixel(gauge.Left, gauge.Top) != Rgb8{0, 0, 0})
            return false;
        std::vector<Rgb8> now = x_.Grab(window_, width, height);
        // last starts empty, so a non-empty picture has to be grabbed twice, unchanged, before it
        // counts as settled.
        const bool settled = now == last;
        last = std::move(now);
        return settled;
    });
    if (!painted)
        window_ = 0;
}

WineWindow::~WineWindow()
{
    probe_.reset();
    program_.reset();
}

FormReading WineWindow::Read()
{
    return Parse(probe_->Ask("read"));
}

FormReading WineWindow::ReadUntil(const std::function<bool(const FormReading&)>& condition,
                                  std::chrono::milliseconds timeout)
{
    FormReading form;
    WaitUntil(
        [&] {
            form = Read();
            return condition(form);
        },
        timeout);
    return form;
}

void WineWindow::PostClose()
{
    // Ask also takes the reply line; left unread, it would be mistaken for the answer to the next
    // command.
    probe_->Ask("close");
}

void WineWindow::PostSystemClose()
{
    probe_->Ask("syscommand");
}

Rgb8 WineWindow::Pixel(int x, int y)
{
    return x_.Pixel(window_, clientLeft_ + x, clientTop_ + y);
}

Screenshot WineWindow::Capture()
{
    int width = 0, height = 0;
    std::vector<Rgb8> pixels = x_.Grab(window_, width, height);
    return Screenshot(std::move(pixels), width, height, clientLeft_, clientTop_);
}

void WineWindow::Click(int x, int y)
{
    x_.Click(window_, clientLeft_ + x, clientTop_ + y);
}

void WineWindow::DragCornerTo(int width, int height)
{
    const WindowRect frame = Read().Frame;
    // Right and Bottom lie just outside the frame, so the corner's last pixel is one less than the
    // size.
    const int fromX = frame.Width() - 1, fromY = frame.Height() - 1;
    const int toX = width - 1, toY = height - 1;
    // A connection of its own: the driver's has no drag.
    Display* display = XOpenDisplay(Required("DISPLAY").c_str());
    if (!display)
        throw std::runtime_error("cannot open the display");
    ::Window child;
    int rootX, rootY;
    XTranslateCoordinates(display, window_, DefaultRootWindow(display), fromX, fromY, &rootX,
                          &rootY, &child);
    // Root coordinates are taken once, before the drag, so the steps do not depend on the window's
    // changing size.
    const int dx = toX - fromX, dy = toY - fromY;
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    // The way there in steps, as a hand moves: the window follows each.
    for (int step = 1; step <= 4; ++step) {
        std::this_thread::sleep_for(50ms);
        // Multiplying before dividing makes the last step land exactly: a dx of 10 gives 2, 5, 7
        // and 10.
        XTestFakeMotionEvent(display, -1, rootX + dx * step / 4, rootY + dy * step / 4,
                             CurrentTime);
        XSync(display, False);
    }
    std::this_thread::sleep_for(50ms);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
}

// The width is read anew, as the window may have been resized, while clientTop_ dates from the
// start. A frame 400 wide with a client top of 26 is clicked at 200, 13.
void WineWindow::ClickTitleBar()
{
    // The middle of the caption, clear of the icon and the buttons at its ends.
    x_.Click(window_, Read().Frame.Width() / 2, clientTop_ / 2);
}
