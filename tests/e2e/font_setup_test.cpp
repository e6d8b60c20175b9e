// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own fontconfig set-up against the system's full one: what the window shows is
// the same, and a person's own fontconfig set-up still has its say.
#include "expected_layout.h"
#include "program_session.h"

#include <gtest/gtest.h>
// After gtest, whose names Xlib's macros would otherwise take.
#include <X11/Xlib.h>

#include <filesystem>
#include <fstream>

namespace {

const int edit5X = ExpectedLayout("")[Edit5].Left + 30, edit5Y = ExpectedLayout("")[Edit5].Top + 10;

// Latin and Cyrillic in the window's face, and mathematical italic letters that it lacks, so
// that fontconfig's choice of a fallback face shows.
const std::string typedText = "Ж⟂𝙰⟂";

// The system's full configuration, as fontconfig reads it when nothing says otherwise.
const std::string systemConfiguration = "FONTCONFIG_FILE=/etc/fonts/fonts.conf";

using Pixels = std::vector<Rgb8>;

Pixels Grab(XClient& x, XWindowId window)
{
    int width = 0, height = 0;
    return x.Grab(window, width, height);
}

// The window's content once it has stayed the same for half a second.
Pixels SteadyGrab(XClient& x, XWindowId window)
{
    Pixels last = Grab(x, window);
    auto since = std::chrono::steady_clock::now();
    WaitUntil([&] {
        Pixels now = Grab(x, window);
        if (now != last) {
            last = std::move(now);
            since = std::chrono::steady_clock::now();
        }
        return std::chrono::steady_clock::now() - since > 500ms;
    });
    return last;
}

// A window that goes away while it is looked at is no error here.
int IgnoreError(::Display*, XErrorEvent*)
{
    return 0;
}

// A mapped override-redirect top-level window, such as a popup menu; 0 if there is none.
XWindowId FindPopup(const std::string& displayName)
{
    ::Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        return 0;
    XSetErrorHandler(IgnoreError);
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    XWindowId popup = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !popup; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable && attributes.override_redirect)
                popup = children[i];
        }
        XFree(children);
    }
    XCloseDisplay(display);
    return popup;
}

// Whether the window holds the keyboard focus.
bool HasKeyboard(const std::string& displayName, XWindowId window)
{
    ::Display* display = XOpenDisplay(displayName.c_str());
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    XCloseDisplay(display);
    return focus == window;
}

void DropClipboard(const std::string& displayName)
{
    ::Display* display = XOpenDisplay(displayName.c_str());
    XSetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False), 0, CurrentTime);
    XCloseDisplay(display);
}

// Takes the keyboard focus away from the program, as when another window is clicked, so that
// no blinking text cursor shows.
void Deactivate(const std::string& displayName)
{
    ::Display* display = XOpenDisplay(displayName.c_str());
    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    XCloseDisplay(display);
}

// What a person sees of the program: its first frame; the answer field's context menu, opened
// from the keyboard after typedText was pasted into the field; and the window with that text.
struct Seen {
    Pixels FirstFrame, Menu, Typed;
};

// Each picture is taken once it stands still; when a reference is given, once it equals the
// reference's, or after a generous time when it never does.
Seen Look(const std::vector<std::string>& environment, const Seen* reference = nullptr)
{
    ProgramSession session(environment);
    if (!session.Started())
        return {};
    XClient& x = session.X();
    const XWindowId window = session.Window();
    auto take = [&](XWindowId shown, const Pixels Seen::*picture) {
        if (!reference)
            return SteadyGrab(x, shown);
        Pixels now;
        WaitUntil([&] { return (now = Grab(x, shown)) == reference->*picture; }, 10s);
        return now;
    };
    Seen seen;
    seen.FirstFrame = take(window, &Seen::FirstFrame);
    x.Click(window, edit5X, edit5Y);
    WaitUntil([&] { return HasKeyboard(session.Display(), window); });
    x.OwnClipboard();
    x.Key("v", false, true);
    if (!x.ServeClipboard(typedText))
        return seen;
    // With nobody holding the clipboard, the menu needs no answer about it from the test.
    DropClipboard(session.Display());
    x.Key("Menu");
    XWindowId menu = 0;
    WaitUntil([&] { return (menu = FindPopup(session.Display())) != 0; });
    if (menu)
        seen.Menu = take(menu, &Seen::Menu);
    x.Key("Escape");
    WaitUntil([&] { return FindPopup(session.Display()) == 0; });
    Deactivate(session.Display());
    seen.Typed = take(window, &Seen::Typed);
    return seen;
}

// A home folder with a fontconfig configuration of its own, removed at the end.
class OwnHome {
public:
    explicit OwnHome(const std::string& fontsConf)
    {
        std::string path = "/tmp/gatedrill-home-XXXXXX";
        if (!mkdtemp(path.data()))
            throw std::runtime_error("mkdtemp");
        folder_ = path;
        std::filesystem::create_directories(folder_ / ".config/fontconfig");
        std::ofstream(folder_ / ".config/fontconfig/fonts.conf") << fontsConf;
    }
    ~OwnHome() { std::filesystem::remove_all(folder_); }
    std::string Variable() const { return "HOME=" + folder_.string(); }

private:
    std::filesystem::path folder_;
};

TEST(FontSetup, WindowMenuAndTypedTextAreWhatTheSystemsConfigurationShows)
{
    const Seen own = Look({});
    ASSERT_FALSE(own.FirstFrame.empty()) << "no painted window";
    ASSERT_FALSE(own.Menu.empty()) << "no context menu";
    ASSERT_FALSE(own.Typed.empty()) << "no typed text";
    const Seen system = Look({systemConfiguration}, &own);
    EXPECT_TRUE(system.FirstFrame == own.FirstFrame) << "the first frame differs";
    EXPECT_TRUE(system.Menu == own.Menu) << "the context menu differs";
    EXPECT_TRUE(system.Typed == own.Typed) << "the typed text differs";
}

// An alias of the person's own puts another face first for the letters the window's face lacks.
TEST(FontSetup, AnAliasInThePersonsOwnConfigurationTakesEffectInAnEditBox)
{
    const Seen plain = Look({});
    ASSERT_FALSE(plain.Typed.empty()) << "no typed text";
    const OwnHome home(R"(<?xml version="1.0"?>
<fontconfig>
  <alias binding="strong">
    <family>DejaVu Sans Condensed</family>
    <prefer><family>DejaVu Math TeX Gyre</family></prefer>
  </alias>
</fontconfig>
)");
    const Seen aliased = Look({home.Variable()});
    ASSERT_FALSE(aliased.Typed.empty()) << "no typed text";
    EXPECT_TRUE(aliased.FirstFrame == plain.FirstFrame) << "the first frame differs";
    EXPECT_FALSE(aliased.Typed == plain.Typed) << "the alias made no difference";
}

} // namespace
