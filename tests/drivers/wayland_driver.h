// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drives a built program under a real Wayland compositor as a person would: a headless sway
// started and stopped here, a keyboard and a mouse of its seat made through the compositor's
// virtual-input protocols, the screen read back with grim, and the compositor's own commands
// for what only it can do (the close request, taking the keyboard away and giving it back).
// Every wait polls a condition against a deadline; nothing waits on a fixed sleep alone.

#include "x11_driver.h"

#include <memory>
#include <string>
#include <vector>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;
struct zwlr_virtual_pointer_manager_v1;
struct zwlr_virtual_pointer_v1;
struct xkb_context;
struct xkb_keymap;

// A Unix socket that takes connections and never answers them, as a frozen compositor's or bus's
// does.
class SilentSocket {
public:
    explicit SilentSocket(const std::string& path);
    ~SilentSocket();
    SilentSocket(const SilentSocket&) = delete;
    SilentSocket& operator=(const SilentSocket&) = delete;

private:
    int socket_;
};

// A private folder for one run, removed with everything in it at the end. A compositor's
// folder belongs to the user that the compositors run as.
class ScratchFolder {
public:
    explicit ScratchFolder(bool forCompositor);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// sway on its headless back end, with one output of Width x Height and no bar, borders or
// wallpaper: a single window fills the output from its top-left corner. wlroots will not run
// as root, so a test run as root starts it as the user nobody.
class HeadlessSway {
public:
    static constexpr int Width = 1024, Height = 768;

    HeadlessSway();
    ~HeadlessSway();
    HeadlessSway(const HeadlessSway&) = delete;
    HeadlessSway& operator=(const HeadlessSway&) = delete;

    // The Wayland socket, as an absolute path that WAYLAND_DISPLAY may name.
    const std::string& Socket() const { return socket_; }
    bool Started() const { return !socket_.empty(); }
    // The compositor's own folder, which its user can read and write.
    const std::string& Folder() const { return folder_.Path(); }

    // A sway command, such as "workspace 2"; true when sway has carried it out.
    bool Command(const std::string& command);
    // The output's pixels now, row by row, as the compositor shows them.
    std::vector<Rgb8> Grab();
    Rgb8 Pixel(int x, int y);

    // A program run as the compositor's user, in the compositor's environment plus these
    // variables: what a session's launcher would start.
    std::unique_ptr<ChildProcess> StartAsSessionUser(std::vector<std::string> command,
                                                     std::vector<std::string> environment);

private:
    ScratchFolder folder_{true};
    std::string ipc_, socket_;
    std::unique_ptr<ChildProcess> sway_;
};

// One keyboard and one mouse of the compositor's seat. Made before the program starts, so
// that the program finds a seat with both when it connects. Each call returns once the
// compositor has handled the events, so that they reach the program in the order sent.
class VirtualSeat {
public:
    explicit VirtualSeat(const std::string& socket);
    ~VirtualSeat();
    VirtualSeat(const VirtualSeat&) = delete;
    VirtualSeat& operator=(const VirtualSeat&) = delete;

    // A left click at a place of the output; the pointer then rests in the output's far corner.
    void Click(int x, int y);
    // Key by its keysym name, such as "Tab", "Return", "space", "Escape", "0", "1".
    void Key(const std::string& keysym, bool shift = false, bool control = false);
    // Key by keysym name, with the modifier keys of the given keysym names held around it, such
    // as "Alt_L".
    void Chord(const std::vector<std::string>& held, const std::string& keysym);
    void Type(const std::string& asciiText);

private:
    unsigned KeyCodeOf(const std::string& keysym);
    void Send(unsigned keycode, bool pressed);
    void SetModifiers(unsigned mask);
    void Settle();

    wl_display* display_;
    wl_registry* registry_ = nullptr;
    wl_seat* seat_ = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboards_ = nullptr;
    zwlr_virtual_pointer_manager_v1* pointers_ = nullptr;
    zwp_virtual_keyboard_v1* keyboard_ = nullptr;
    zwlr_virtual_pointer_v1* pointer_ = nullptr;
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
};
