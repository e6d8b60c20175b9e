// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11_driver.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts an X server and the programs under test, acts on their windows as a user or another
// client would, and reads back titles, pixels, bells and exit codes. The server comes first, since
// its display name is what each client connection opens. Input and window requests are queued by
// Xlib and pushed through with a sync, so the server has handled them when a call returns, though
// the program may not have reacted yet. Tests bridge that gap with the polling wait, which checks
// its condition before its deadline and so tests it at least once.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    throw std::runtime_error(what);
}

// The pointers lead into the caller's strings, which must stay alive and unchanged while the list
// is used. exec needs the null at the end.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

// Xvfb picks a free display itself and writes its number to the pipe once it accepts clients.
XvfbServer::XvfbServer()
{
    int ready[2];
    if (pipe(ready) != 0)
        Fail("pipe");
    pid_ = fork();
    if (pid_ == 0) {
        // The child keeps the write end open across exec, since Xvfb gets its number as an
        // argument.
        close(ready[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        const std::string fd = std::to_string(ready[1]);
        // -noreset: the server would otherwise reset, refusing clients a moment, each time its
        // last client leaves.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-screen", "0", "1024x768x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        // Reached only if exec fails. _exit skips the exit handlers and buffered output copied
        // from the test process.
        _exit(127);
    }
    // With the parent's copy closed, the child holds the only write end: if Xvfb dies early, read
    // reports the end of the pipe instead of blocking for good.
    close(ready[1]);
    std::string number;
    char c;
    while (read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ready[0]);
    // An empty number covers a failed fork, a failed exec and a server that gave up. Otherwise
    // "99" and a newline become the display ":99".
    if (number.empty())
        Fail("Xvfb did not start");
    display_ = ":" + number;
    // The number is written as the server starts listening; make sure a client gets in.
    const bool accepting = WaitUntil([this] {
        ::Display* probe = XOpenDisplay(display_.c_str());
        if (probe)
            XCloseDisplay(probe);
        return probe != nullptr;
    });
    if (!accepting)
        Fail("Xvfb on " + display_ + " accepts no client");
}

XvfbServer::~XvfbServer()
{
    // After Kill the pid is -1, and kill(-1) would signal every process the user may signal.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

// Takes the server away without warning, so that its clients lose their connection. The process is
// reaped here and the pid cleared for the destructor.
void XvfbServer::Kill()
{
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

ChildProcess::ChildProcess(std::vector<std::string> command, std::vector<std::string> environment)
{
    pid_ = fork();
    if (pid_ == 0) {
        // A process group of its own lets the destructor end the program along with the children
        // it started.
        setpgid(0, 0);
        std::vector<char*> argv = Pointers(command);
        std::vector<char*> envp = Pointers(environment);
        // The program is looked up along the test process's PATH, while the child sees only the
        // given environment. If it cannot be run, the exit status is 127.
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (pid_ < 0)
        Fail("fork");
    // Set on both sides, so that it holds whichever runs first.
    setpgid(pid_, pid_);
}

ChildProcess::~ChildProcess()
{
    if (Running()) {
        // The negative pid addresses the whole group. Running() has just shown that the leader is
        // not yet reaped, so its number cannot belong to another process.
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool ChildProcess::Running()
{
    if (status_)
        return false;
    int status = 0;
    // A process can be reaped only once; a second waitpid would fail and look like "still
    // running". Hence the status is kept and answers later calls.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
        return false;
    }
    return true;
}

// Gives no value both when time runs out and when a signal ended the program; Running() tells the
// two apart.
std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    if (!WaitUntil([this] { return !Running(); }, timeout))
        return std::nullopt;
    if (!WIFEXITED(*status_))
        return std::nullopt;
    return WEXITSTATUS(*status_);
}

BellCounter::BellCounter(const std::string& display) : display_(XOpenDisplay(display.c_str()))
{
    int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    // xkbEvent_ receives the event number that the server assigned to the extension; Rung() needs
    // it to recognise its events.
    if (!display_ || !XkbQueryExtension(display_, &opcode, &xkbEvent_, &error, &major, &minor))
        Fail("no X keyboard extension on " + display);
    XkbSelectEvents(display_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    // The selection is in force on the server once this returns, so a bell rung afterwards is
    // counted.
    XSync(display_, False);
}

BellCounter::~BellCounter()
{
    XCloseDisplay(display_);
}

// Returns the total since construction, not since the last call; compare two readings to see what
// one action did.
int BellCounter::Rung()
{
    // Brings in the events of all that the server has done so far, so the loop below sees them
    // without waiting.
    XSync(display_, False);
    while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        // All events of the keyboard extension share one type number; the field xkb_type tells a
        // bell from the others.
        if (event.type == xkbEvent_ &&
            reinterpret_cast<const XkbAnyEvent&>(event).xkb_type == XkbBellNotify)
            ++rung_;
    }
    return rung_;
}

// An X server that many clients connect to at once, on a busy machine, has been seen to refuse
// one connection now and then; a few tries over five seconds take it in its stride.
XClient::XClient(const std::string& display) : display_(XOpenDisplay(display.c_str()))
{
    // The first attempt is in the initialiser, so up to 49 more follow, 100 ms apart: 4.9 seconds
    // of waiting at most.
    for (int tries = 1; !display_ && tries < 50; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        display_ = XOpenDisplay(display.c_str());
    }
    if (!display_)
        Fail("cannot open display " + display);
    int event, error, major, minor;
    // The output values are not used, but the call requires them.
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
        Fail("no XTEST extension");
}

XClient::~XClient()
{
    XCloseDisplay(display_);
}

void XClient::Flush()
{
    XSync(display_, False);
}

std::string XClient::Title(XWindowId window)
{
    const Atom netWmName = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* value = nullptr;
    std::string title;
    // The length counts 32-bit units, so 1024 reads up to 4096 bytes; a longer title is cut. A
    // missing property, or one of another type, gives an empty title.
    if (XGetWindowProperty(display_, window, netWmName, 0, 1024, False, utf8, &type, &format,
                           &items, &after, &value) == Success &&
        value) {
        title.assign(reinterpret_cast<char*>(value), items);
        XFree(value);
    }
    return title;
}

// Reads WM_NAME, the older title property, and converts it to UTF-8 from whatever encoding it
// declares.
std::string XClient::LegacyTitle(XWindowId window)
{
    XTextProperty property{};
    std::string title;
    if (!XGetWMName(display_, window, &property))
        return title;
    char** texts = nullptr;
    int count = 0;
    // A positive result counts characters that could not be converted, so a title with even one of
    // them comes back empty.
    if (Xutf8TextPropertyToTextList(display_, &property, &texts, &count) == Success && count > 0)
        title = texts[0];
    if (texts)
        XFreeStringList(texts);
    XFree(property.value);
    return title;
}

namespace {

// Looks only at direct children of the root, where programs' windows stay when no window manager
// reparents them. The server lists them from the bottom of the stack up, so the lowest match wins;
// 0 means none.
template <class Match> XWindowId FindTopLevel(Display* display, Match match)
{
    Window root, parent;
    Window* children = nullptr;
    unsigned count = 0;
    XWindowId found = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i)
        if (match(children[i]))
            found = children[i];
    if (children)
        XFree(children);
    return found;
}

} // namespace

// Matches the exact title and accepts a window that is not mapped yet; FindTitledWindow asks for a
// visible one.
XWindowId XClient::FindWindow(const std::string& title)
{
    return FindTopLevel(display_, [&](XWindowId window) { return Title(window) == title; });
}

XWindowId XClient::FindTitledWindow()
{
    return FindTopLevel(
        display_, [&](XWindowId window) { return IsMapped(window) && !Title(window).empty(); });
}

// Viewable means that the window and all its ancestors are mapped, which is stricter than having
// been mapped itself.
bool XClient::IsMapped(XWindowId window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display_, window, &attributes) &&
           attributes.map_state == IsViewable;
}

Rgb8 XClient::Pixel(XWindowId window, int x, int y)
{
    // The server refuses this for a window that is not viewable or a place outside it, so wait for
    // IsMapped first.
    XImage* image = XGetImage(display_, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return {-1, -1, -1};
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // The masks fit the server's 24-bit screen, with red in the high byte: 0x3366CC gives 51, 102,
    // 204.
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

std::vector<Rgb8> XClient::Grab(XWindowId window, int& width, int& height)
{
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, window, &attributes);
    width = attributes.width;
    height = attributes.height;
    XImage* image = XGetImage(display_, window, 0, 0, width, height, AllPlanes, ZPixmap);
    std::vector<Rgb8> pixels;
    if (!image)
        return pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    // Row by row from the top left, so the pixel (x, y) is at y * width + x.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            pixels.push_back({static_cast<int>((pixel >> 16) & 0xFF),
                              static_cast<int>((pixel >> 8) & 0xFF),
                              static_cast<int>(pixel & 0xFF)});
        }
    XDestroyImage(image);
    return pixels;
}

void XClient::Click(XWindowId window, int x, int y)
{
    Window child;
    int rootX, rootY;
    // XTEST moves the pointer in root coordinates, so the place in the window is translated first.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &rootX, &rootY,
                          &child);
    // Screen -1 stands for the one the pointer is on.
    XTestFakeMotionEvent(display_, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    Flush();
}

void XClient::ClickBeforeActivation(XWindowId window, int x, int y)
{
    // While the server is grabbed it handles no other client's requests, so press and release are
    // both done before the program or anyone else can respond to the press.
    XGrabServer(display_);
    Click(window, x, y);
    XUngrabServer(display_);
    // Sends the ungrab at once; left in Xlib's buffer, it would keep all other clients waiting.
    Flush();
}

// One key pressed and released, with Shift or Control held around it when asked.
void XClient::Tap(unsigned keycode, bool shift, bool control)
{
    // Modifiers are released in the reverse order of their presses. The events are only queued
    // here; the caller flushes, which lets PressEveryKey send them in bulk.
    const KeyCode shiftCode = XKeysymToKeycode(display_, XK_Shift_L);
    const KeyCode controlCode = XKeysymToKeycode(display_, XK_Control_L);
    if (shift)
        XTestFakeKeyEvent(display_, shiftCode, True, CurrentTime);
    if (control)
        XTestFakeKeyEvent(display_, controlCode, True, CurrentTime);
    XTestFakeKeyEvent(display_, keycode, True, CurrentTime);
    XTestFakeKeyEvent(display_, keycode, False, CurrentTime);
    if (control)
        XTestFakeKeyEvent(display_, controlCode, False, CurrentTime);
    if (shift)
        XTestFakeKeyEvent(display_, shiftCode, False, CurrentTime);
}

unsigned XClient::KeyCodeOf(const std::string& keysym)
{
    // A keysym on a shifted level is found too: "A" gives the same key as "a", and without shift
    // that key types a small letter. An unknown name ends up as code 0.
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym.c_str()));
    if (code == 0)
        Fail("no key for " + keysym);
    return code;
}

void XClient::Key(const std::string& keysym, bool shift, bool control)
{
    Tap(KeyCodeOf(keysym), shift, control);
    Flush();
}

void XClient::Chord(const std::vector<std::string>& held, const std::string& keysym)
{
    std::vector<unsigned> modifiers;
    // All names are resolved before the first press, so an unknown one throws with no key left
    // held down.
    for (const std::string& name : held)
        modifiers.push_back(KeyCodeOf(name));
    const unsigned key = KeyCodeOf(keysym);
    for (unsigned modifier : modifiers)
        XTestFakeKeyEvent(display_, modifier, True, CurrentTime);
    XTestFakeKeyEvent(display_, key, True, CurrentTime);
    XTestFakeKeyEvent(display_, key, False, CurrentTime);
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
        XTestFakeKeyEvent(display_, *modifier, False, CurrentTime);
    Flush();
}

void XClient::Type(const std::string& asciiText)
{
    // Each character is sent unshifted under its own name as keysym; only the space is translated.
    for (char c : asciiText)
        Key(c == ' ' ? "space" : std::string(1, c));
}

void XClient::PressEveryKey()
{
    int first = 0, last = 0;
    XDisplayKeycodes(display_, &first, &last);
    const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
    // Two rounds over the server's key codes, plain and then shifted. With codes 8 to 255 and left
    // Shift among them, that is 2 * 247 = 494 taps.
    for (const bool shifted : {false, true})
        for (int code = first; code <= last; ++code)
            if (code != shift)
                Tap(code, shifted);
    Flush();
}

void XClient::Resize(XWindowId window, int width, int height)
{
    // The sync covers the server's part only; the program redraws later, so wait for its result.
    XResizeWindow(display_, window, width, height);
    Flush();
}

void SendCloseRequest(_XDisplay* display, XWindowId window)
{
    XEvent event{};
    // The message a window manager sends for its close button: the program may ask, refuse or
    // close by itself. With no event mask it goes to the client that created the window.
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    // Only sends the request, without waiting for the server as XClient::Flush does.
    XFlush(display);
}

void XClient::RequestClose(XWindowId window)
{
    SendCloseRequest(display_, window);
}

void XClient::OwnClipboard()
{
    // The owner window is created once, is not mapped and serves later calls too. Requests for the
    // clipboard stay unanswered until ServeClipboard runs.
    if (!clipboardOwner_)
        clipboardOwner_ =
            XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display_, XInternAtom(display_, "CLIPBOARD", False), clipboardOwner_,
                       CurrentTime);
    Flush();
}

bool XClient::ServeClipboard(const std::string& utf8Text, std::chrono::milliseconds timeout)
{
    const Atom targets = XInternAtom(display_, "TARGETS", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    const Atom plainUtf8 = XInternAtom(display_, "text/plain;charset=utf-8", False);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!XPending(display_)) {
            std::this_thread::sleep_for(5ms);
            continue;
        }
        XEvent event;
        XNextEvent(display_, &event);
        // Other events on this connection are dropped while serving.
        if (event.type != SelectionRequest)
            continue;
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        // Echoing the property tells the requestor that the data is there; None, set below for any
        // other target, tells it that the conversion was refused.
        reply.xselection.property = request.property;
        bool tookText = false;
        if (request.target == targets) {
            // A program usually asks what is on offer before it asks for the text, so this answer
            // does not end the loop. Format 32 makes Xlib read an array of longs, which is what
            // Atom is.
            const Atom offered[] = {targets, utf8, plainUtf8};
            XChangeProperty(display_, request.requestor, request.property, XA_ATOM, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(offered), 3);
        } else if (request.target == utf8 || request.target == plainUtf8) {
            // One property of the whole text: BIG-REQUESTS lets a single request carry it.
            XChangeProperty(display_, request.requestor, request.property, request.target, 8,
                            PropModeReplace,
                            reinterpret_cast<const unsigned char*>(utf8Text.data()),
                            static_cast<int>(utf8Text.size()));
            tookText = true;
        } else {
            reply.xselection.property = None;
        }
        // Sent after the property is written, since the requestor reads it as soon as this event
        // arrives.
        XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
        Flush();
        if (tookText)
            return true;
    }
    return false;
}

void XClient::DestroyWindow(XWindowId window)
{
    // The window vanishes from outside while its program and connection live on.
    XDestroyWindow(display_, window);
    Flush();
}

void XClient::KillClientOf(XWindowId window)
{
    // The server closes the connection of the client that created the window and, by default,
    // destroys its resources with it.
    XKillClient(display_, window);
    Flush();
}

// With no window manager nothing gives a new window the keyboard; a person would click it.
void XClient::Focus(XWindowId window)
{
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    Flush();
}

XWindowId XClient::OpenOtherWindow()
{
    // At 700, 500 and 100 pixels square it ends at 800, 600, within the 1024 x 768 screen.
    const XWindowId other =
        XCreateSimpleWindow(display_, DefaultRootWindow(display_), 700, 500, 100, 100, 0, 0, 0);
    XMapWindow(display_, other);
    Flush();
    // The server rejects the focus request for a window that is not viewable, so this wait has to
    // come before Focus.
    if (!WaitUntil([&] { return IsMapped(other); }))
        Fail("the other window was not mapped");
    Focus(other);
    return other;
}
