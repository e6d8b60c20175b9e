// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drives a built program in a real X server as a person would: a private Xvfb started and
// stopped here, the program started as a child process, its window found by its caption, real
// pointer and key events sent through the XTEST extension, and the screen read back.
// Every wait polls a condition against a deadline; nothing waits on a fixed sleep alone.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

struct _XDisplay;
typedef unsigned long XWindowId;

using namespace std::chrono_literals;

// What a window manager sends for the title bar's close button or Alt+F4.
void SendCloseRequest(_XDisplay* display, XWindowId window);

// Polls until the condition holds or the timeout passes; tells which.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 30s);

class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& Display() const { return display_; }
    // Ends the server at once, as when it dies under its clients.
    void Kill();

private:
    pid_t pid_ = -1;
    std::string display_;
};

// A child process with its own environment; killed if it is still running at the end, with
// whatever it started (a program that strace traces, say): it leads a process group of its own.
class ChildProcess {
public:
    ChildProcess(std::vector<std::string> command, std::vector<std::string> environment);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The exit code once the process has exited normally within the timeout; nothing otherwise.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout = 30s);
    bool Running();
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

struct Rgb8 {
    int Red, Green, Blue;
    friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

// The bells rung on the display by any client from this one's making on, as the X keyboard
// extension reports them to whoever asks: how a program says that a key did nothing.
class BellCounter {
public:
    explicit BellCounter(const std::string& display);
    ~BellCounter();
    BellCounter(const BellCounter&) = delete;
    BellCounter& operator=(const BellCounter&) = delete;

    int Rung();

private:
    _XDisplay* display_;
    int xkbEvent_ = 0;
    int rung_ = 0;
};

class XClient {
public:
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    // The top-level window whose title (UTF-8) is exactly this; 0 if there is none yet.
    XWindowId FindWindow(const std::string& title);
    // The first mapped top-level window that has a title; 0 if there is none yet.
    XWindowId FindTitledWindow();
    std::string Title(XWindowId window);
    // The title as older window managers and tools read it (WM_NAME), turned into UTF-8.
    std::string LegacyTitle(XWindowId window);
    bool IsMapped(XWindowId window);

    // One pixel of the window's content, in its own coordinates.
    Rgb8 Pixel(XWindowId window, int x, int y);
    // The window's whole content, row by row.
    std::vector<Rgb8> Grab(XWindowId window, int& width, int& height);

    void Click(XWindowId window, int x, int y);
    // A click whose press and release both reach the program before anything it asks of the
    // server on the press, such as its window's activation, is carried out: the server is held
    // for this client alone meanwhile. The click is then handled before the activation.
    void ClickBeforeActivation(XWindowId window, int x, int y);
    // Key by X keysym name, such as "Tab", "Return", "space", "Escape", "0", "1".
    void Key(const std::string& keysym, bool shift = false, bool control = false);
    // Key by keysym name, with the modifier keys of the given keysym names held around it, such
    // as "Alt_L", "Super_L" or "ISO_Level3_Shift" (AltGr).
    void Chord(const std::vector<std::string>& held, const std::string& keysym);
    void Type(const std::string& asciiText);
    // Every key code the keyboard map has, pressed and released, bare and with Shift.
    void PressEveryKey();
    void Resize(XWindowId window, int width, int height);
    // What a window manager sends for the title bar's close button or Alt+F4.
    void RequestClose(XWindowId window);
    // What any other client of the server may do to the window: destroy it (XDestroyWindow, as
    // `xdotool windowclose` does), or cut its owner's connection (XKillClient, as xkill does).
    void DestroyWindow(XWindowId window);
    void KillClientOf(XWindowId window);
    void Focus(XWindowId window);
    // A plain window of this client's, mapped beside the program's and given the keyboard, as
    // when the student turns to another program: the program's window is no longer active.
    XWindowId OpenOtherWindow();

    // A paste is a conversation: OwnClipboard makes a window of this client's the CLIPBOARD
    // selection's owner, before the keys that paste, so that the program's request finds it;
    // ServeClipboard, right after those keys, answers the requests that arrive within the
    // timeout with the text, until one has taken it.
    void OwnClipboard();
    bool ServeClipboard(const std::string& utf8Text, std::chrono::milliseconds timeout = 30s);

private:
    void Flush();
    void Tap(unsigned keycode, bool shift, bool control = false);
    unsigned KeyCodeOf(const std::string& keysym);
    _XDisplay* display_;
    XWindowId clipboardOwner_ = 0;
};
