// SPDX-License-Identifier: GPL-3.0-or-later
#include "wayland_driver.h"

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <linux/input-event-codes.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Runs a private sway without a screen, plays keyboard and mouse events into it and reads its
// picture back. The compositor comes first: its constructor writes a config into a scratch folder,
// starts sway there and waits for the Wayland socket that the virtual seat then connects to. Input
// goes out as protocol requests, and a roundtrip after each action makes the compositor take them
// before the caller goes on. Screenshots come back through grim as a PPM file in the same folder,
// which is why the folder must outlive sway and all helpers.
[[noreturn]] void Fail(const std::string& what)
{
    throw std::runtime_error(what);
}

// wlroots refuses to run as root; a test run as root hands the compositors to nobody.
bool RunAsRoot()
{
    return geteuid() == 0;
}

// As root, {"sway", "-c", file} becomes setpriv with its options, then "--", then the same three
// words. The "--" keeps setpriv from reading the command's own dashes as its options. For any
// other user the command passes through unchanged.
std::vector<std::string> AsSessionUser(std::vector<std::string> command)
{
    if (!RunAsRoot())
        return command;
    std::vector<std::string> dropped{"setpriv", "--reuid=nobody", "--regid=nogroup",
                                     "--clear-groups", "--"};
    dropped.insert(dropped.end(), command.begin(), command.end());
    return dropped;
}

// A compositor's own messages go to a log file in its folder rather than into the test's
// output.
std::vector<std::string> Logged(const std::string& log, std::vector<std::string> command)
{
    // sh takes the first word after the script as $0 and the rest as $@, so the command's words
    // need no quoting. exec puts the program in the shell's place, under the same process id, so
    // signals reach it. The log path stands between single quotes and must not contain one.
    std::vector<std::string> logged{"sh", "-c", "exec \"$0\" \"$@\" >>'" + log + "' 2>&1"};
    logged.insert(logged.end(), command.begin(), command.end());
    return logged;
}

// The environment of a wlroots compositor with no screen and no input devices: the headless
// back end, or the Wayland one when it runs as a window of another compositor, and software
// rendering.
std::vector<std::string> CompositorEnvironment(const std::string& runtimeDir)
{
    // This is the whole environment of the process, not an addition to the test's own, so the
    // user's desktop settings cannot leak in.
    return {
        "XDG_RUNTIME_DIR=" + runtimeDir, "HOME=" + runtimeDir, "PATH=/usr/bin:/bin", "LANG=C.UTF-8",
        "WLR_LIBINPUT_NO_DEVICES=1",     "WLR_RENDERER=pixman"};
}

// Event times need only a common steady clock; the cast keeps the low 32 bits, so the value wraps
// after about 49 days of uptime.
unsigned Milliseconds()
{
    return static_cast<unsigned>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

// Reads a binary PPM (P6, 8 bits) as grim writes it.
std::vector<Rgb8> ReadPpm(const std::string& path, int& width, int& height)
{
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    file >> magic >> width >> height >> maximum;
    // Exactly one whitespace byte parts the header from the pixels. Skipping more could swallow
    // pixel bytes that happen to look like spaces.
    file.get();
    if (magic != "P6" || maximum != 255 || width <= 0 || height <= 0)
        return {};
    // Three bytes a pixel: 1024 x 768 needs 2,359,296 bytes. A shorter file fails the read below
    // and yields an empty result, not a partial picture.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(width) * height * 3);
    if (!file.read(reinterpret_cast<char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size())))
        return {};
    std::vector<Rgb8> pixels;
    pixels.reserve(bytes.size() / 3);
    for (std::size_t i = 0; i < bytes.size(); i += 3)
        pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
    return pixels;
}

} // namespace

// Listens but does not accept: the kernel completes a client's connect from the backlog, and the
// client then waits for an answer that does not come. The path must not exist yet, or bind fails.
SilentSocket::SilentSocket(const std::string& path) : socket_(socket(AF_UNIX, SOCK_STREAM, 0))
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // At most one byte less than the field is copied into the zeroed address, so the path stays
    // NUL-terminated; a longer one is cut.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(socket_, 8) != 0)
        throw std::runtime_error("no socket at " + path);
}

SilentSocket::~SilentSocket()
{
    // Closing leaves the socket's file in place; it goes when its folder is removed.
    close(socket_);
}

ScratchFolder::ScratchFolder(bool forCompositor)
{
    path_ = "/tmp/gatedrill-wayland-XXXXXX";
    // mkdtemp writes the unique name over the six X's in path_ itself and makes the folder
    // accessible to its owner alone.
    if (!mkdtemp(path_.data()))
        Fail("mkdtemp");
    // A folder made by root with those permissions would be closed to nobody, so sway could create
    // neither its log nor its sockets there.
    if (forCompositor && RunAsRoot()) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody || chown(path_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
            Fail("cannot hand " + path_ + " to nobody");
    }
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the test program.
    std::filesystem::remove_all(path_, ignored);
}

HeadlessSway::HeadlessSway()
{
    const std::string config = folder_.Path() + "/config";
    // The stream is a temporary that closes at the end of this statement, so the config is
    // complete on disk before sway starts.
    std::ofstream(config) << "default_border none\n"
                             "default_floating_border none\n"
                             "xwayland disable\n"
                             "output HEADLESS-1 resolution "
                          << Width << "x" << Height
                          << "\n"
                             // Keys are sent as a press and a release; a loaded machine must
                             // not turn a late release into a repeated key.
                             "input type:keyboard repeat_delay 60000\n";
    // Under root the config belongs to root while sway runs as nobody, so it must be readable by
    // others.
    std::filesystem::permissions(config, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    // The path is chosen here and handed to sway as SWAYSOCK, so Command knows where to reach it
    // without searching.
    ipc_ = folder_.Path() + "/sway-ipc.sock";
    std::vector<std::string> environment = CompositorEnvironment(folder_.Path());
    environment.push_back("WLR_BACKENDS=headless");
    environment.push_back("SWAYSOCK=" + ipc_);
    sway_ = std::make_unique<ChildProcess>(
        AsSessionUser(Logged(folder_.Path() + "/sway.log", {"sway", "-c", config})), environment);
    // The socket is there once sway listens; its output is there once sway answers commands.
    WaitUntil([&] {
        // Beside a socket such as wayland-1 lies a lock file, wayland-1.lock, that starts the same
        // way; is_socket tells them apart. The wait also ends early when sway has exited.
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
            if (entry.path().filename().string().starts_with("wayland-") && entry.is_socket())
                socket_ = entry.path();
        return !socket_.empty() || !sway_->Running();
    });
    // An empty socket_ is how failure is told: the constructor does not throw for it, and callers
    // check Started().
    if (!socket_.empty() && !WaitUntil([&] { return Command("output HEADLESS-1 enable"); }))
        socket_.clear();
}

HeadlessSway::~HeadlessSway()
{
    // sway has to be gone before folder_, destroyed after this body, removes the files it uses.
    sway_.reset();
}

bool HeadlessSway::Command(const std::string& command)
{
    ChildProcess swaymsg({"swaymsg", "-q", "-s", ipc_, command}, {"PATH=/usr/bin:/bin"});
    // A swaymsg that times out or dies by a signal gives no exit status, which compares unequal to
    // 0 and so counts as failure.
    return swaymsg.WaitForExit() == 0;
}

std::vector<Rgb8> HeadlessSway::Grab()
{
    const std::string shot = folder_.Path() + "/shot.ppm";
    ChildProcess grim(
        {"grim", "-t", "ppm", shot},
        {"WAYLAND_DISPLAY=" + socket_, "XDG_RUNTIME_DIR=" + folder_.Path(), "PATH=/usr/bin:/bin"});
    if (grim.WaitForExit() != 0)
        return {};
    int width = 0, height = 0;
    std::vector<Rgb8> pixels = ReadPpm(shot, width, height);
    // Callers index the pixels by Width, so a picture of any other size is dropped as a whole.
    if (width != Width || height != Height)
        return {};
    return pixels;
}

Rgb8 HeadlessSway::Pixel(int x, int y)
{
    // Takes a full screenshot for a single pixel; to compare many, call Grab once. A failed grab
    // gives -1 for each channel, which no real colour has.
    const std::vector<Rgb8> pixels = Grab();
    if (pixels.empty())
        return {-1, -1, -1};
    // Rows follow one another: (10, 2) is at 2 * 1024 + 10 = 2058. x and y must lie within the
    // output.
    return pixels[static_cast<std::size_t>(y) * Width + x];
}

std::unique_ptr<ChildProcess> HeadlessSway::StartAsSessionUser(std::vector<std::string> command,
                                                               std::vector<std::string> environment)
{
    // The base list sets no WAYLAND_DISPLAY; a program meant to connect to this sway needs it
    // among the caller's entries, with the value of Socket().
    std::vector<std::string> full = CompositorEnvironment(folder_.Path());
    full.insert(full.end(), environment.begin(), environment.end());
    return std::make_unique<ChildProcess>(AsSessionUser(std::move(command)), full);
}

namespace {

// Filled by OnGlobal while the registry is read; a pointer still null afterwards means that the
// compositor does not offer that interface.
struct Globals {
    wl_seat* seat = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
    zwlr_virtual_pointer_manager_v1* pointers = nullptr;
};

// Called once for each interface the compositor announces. It binds the three that are needed at
// version 1 and keeps the first seat if there are several.
void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    Globals& globals = *static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals.seat)
        globals.seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        globals.keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        globals.pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

// libwayland needs a handler for each event of the listener, even one with nothing to do.
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener{OnGlobal, OnGlobalRemove};

} // namespace

VirtualSeat::VirtualSeat(const std::string& socket) : display_(wl_display_connect(socket.c_str()))
{
    if (!display_)
        Fail("cannot connect to " + socket);
    Globals globals;
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &registryListener, &globals);
    // The announcements arrive before the roundtrip's own answer, so the globals are filled once
    // it returns.
    wl_display_roundtrip(display_);
    seat_ = globals.seat;
    keyboards_ = globals.keyboards;
    pointers_ = globals.pointers;
    if (!seat_ || !keyboards_ || !pointers_)
        Fail("the compositor offers no seat, virtual keyboard or virtual pointer");

    // The keymap of a plain US keyboard, in which every key the tests press has a key code.
    context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    keymap_ = xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap_)
        Fail("no US keymap");
    char* text = xkb_keymap_get_as_string(keymap_, XKB_KEYMAP_FORMAT_TEXT_V1);
    // The terminating NUL is counted in the size, as the keymap is handed over as a C string.
    const std::size_t size = std::strlen(text) + 1;
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, text, size) != static_cast<ssize_t>(size))
        Fail("cannot hand over the keymap");
    std::free(text);
    keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboards_, seat_);
    // The keymap has to precede the first key event: the protocol treats a key without one as an
    // error.
    zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                   static_cast<uint32_t>(size));
    pointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(pointers_, seat_);
    // The descriptor stays open until the compositor has handled the keymap request.
    Settle();
    close(fd);
}

VirtualSeat::~VirtualSeat()
{
    // The devices go before the managers that made them. The roundtrip then lets the compositor
    // handle these requests before the connection closes.
    zwp_virtual_keyboard_v1_destroy(keyboard_);
    zwlr_virtual_pointer_v1_destroy(pointer_);
    zwlr_virtual_pointer_manager_v1_destroy(pointers_);
    zwp_virtual_keyboard_manager_v1_destroy(keyboards_);
    wl_seat_destroy(seat_);
    wl_registry_destroy(registry_);
    wl_display_roundtrip(display_);
    wl_display_disconnect(display_);
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
}

// Returns once the compositor has handled every request sent so far.
void VirtualSeat::Settle()
{
    if (wl_display_roundtrip(display_) < 0)
        Fail("the compositor has gone");
}

void VirtualSeat::Click(int x, int y)
{
    const unsigned time = Milliseconds();
    // The position is given as a share of the extents. With the output's size as extents the units
    // are pixels: 512 of 1024 is the middle. Negative values would turn huge in the cast.
    zwlr_virtual_pointer_v1_motion_absolute(pointer_, time, static_cast<uint32_t>(x),
                                            static_cast<uint32_t>(y), HeadlessSway::Width,
                                            HeadlessSway::Height);
    // A frame ends one group of pointer events. The motion gets its own, so the pointer is over
    // the target before the button goes down.
    zwlr_virtual_pointer_v1_frame(pointer_);
    zwlr_virtual_pointer_v1_button(pointer_, time, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
    zwlr_virtual_pointer_v1_frame(pointer_);
    zwlr_virtual_pointer_v1_button(pointer_, time, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(pointer_);
    // The compositor draws the cursor into the output; off to the last pixel, it hides nothing.
    zwlr_virtual_pointer_v1_motion_absolute(pointer_, time, HeadlessSway::Width - 1,
                                            HeadlessSway::Height - 1, HeadlessSway::Width,
                                            HeadlessSway::Height);
    zwlr_virtual_pointer_v1_frame(pointer_);
    Settle();
}

// Key codes here are the keymap's; the protocol takes them less 8, as evdev numbers them.
void VirtualSeat::Send(unsigned keycode, bool pressed)
{
    // For the letter a the keymap's code 38 goes out as 30, which is KEY_A. Nothing waits here;
    // the callers settle at the end.
    zwp_virtual_keyboard_v1_key(keyboard_, Milliseconds(), keycode - 8,
                                pressed ? WL_KEYBOARD_KEY_STATE_PRESSED
                                        : WL_KEYBOARD_KEY_STATE_RELEASED);
}

// A virtual keyboard's keys do not change the modifier state; its client says what is held.
void VirtualSeat::SetModifiers(unsigned mask)
{
    // The mask is the held modifiers; latched and locked ones and the layout group are zero, so
    // each call replaces the whole state.
    zwp_virtual_keyboard_v1_modifiers(keyboard_, mask, 0, 0, 0);
}

unsigned VirtualSeat::KeyCodeOf(const std::string& keysym)
{
    const xkb_keysym_t wanted = xkb_keysym_from_name(keysym.c_str(), XKB_KEYSYM_NO_FLAGS);
    xkb_keycode_t code = 0;
    for (xkb_keycode_t k = xkb_keymap_min_keycode(keymap_);
         k <= xkb_keymap_max_keycode(keymap_) && !code; ++k) {
        const xkb_keysym_t* syms = nullptr;
        // Only the first layout's unshifted level is searched: "a" is found, "A" is not. The loop
        // stops at the first key that matches.
        if (xkb_keymap_key_get_syms_by_level(keymap_, k, 0, 0, &syms) == 1 && syms[0] == wanted)
            code = k;
    }
    if (wanted == XKB_KEY_NoSymbol || !code)
        Fail("no key for " + keysym);
    return code;
}

void VirtualSeat::Key(const std::string& keysym, bool shift, bool control)
{
    // Looked up before anything is pressed, so an unknown name throws with no modifier left down.
    const unsigned code = KeyCodeOf(keysym);
    const auto modifierKey = [&](const char* name) {
        return xkb_keymap_key_by_name(keymap_, name);
    };
    unsigned mask = 0;
    if (shift) {
        Send(modifierKey("LFSH"), true);
        // Each modifier is one bit, at its index in the keymap: Shift at 0 gives 1, Control at 2
        // gives 4, both together 5.
        mask |= 1u << xkb_keymap_mod_get_index(keymap_, XKB_MOD_NAME_SHIFT);
    }
    if (control) {
        Send(modifierKey("LCTL"), true);
        mask |= 1u << xkb_keymap_mod_get_index(keymap_, XKB_MOD_NAME_CTRL);
    }
    if (mask)
        SetModifiers(mask);
    Send(code, true);
    Send(code, false);
    if (control)
        Send(modifierKey("LCTL"), false);
    if (shift)
        Send(modifierKey("LFSH"), false);
    // Without this the compositor would go on applying the modifiers to later keys.
    if (mask)
        SetModifiers(0);
    Settle();
}

void VirtualSeat::Chord(const std::vector<std::string>& held, const std::string& keysym)
{
    // The modifiers the held keys set, as the keymap says.
    xkb_state* state = xkb_state_new(keymap_);
    std::vector<unsigned> codes;
    for (const std::string& name : held) {
        codes.push_back(KeyCodeOf(name));
        Send(codes.back(), true);
        // This state lives in the test alone; it works out which modifiers the presses add up to,
        // for the one SetModifiers call after the loop.
        xkb_state_update_key(state, codes.back(), XKB_KEY_DOWN);
    }
    SetModifiers(xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED));
    xkb_state_unref(state);
    const unsigned code = KeyCodeOf(keysym);
    Send(code, true);
    Send(code, false);
    // The keys are let go in the reverse order of their presses. The loop's held is an iterator
    // over codes, not the parameter of that name.
    for (auto held = codes.rbegin(); held != codes.rend(); ++held)
        Send(*held, false);
    SetModifiers(0);
    Settle();
}

void VirtualSeat::Type(const std::string& asciiText)
{
    // Each character serves as its own keysym name, which holds for lower-case letters and digits.
    // A capital, or a sign with a worded name such as "minus", makes KeyCodeOf throw.
    for (char c : asciiText)
        Key(c == ' ' ? "space" : std::string(1, c));
}
