// SPDX-License-Identifier: GPL-3.0-or-later
#include "expected_layout.h"
#include "qt_window.h"
#include "required_variable.h"
#include "wayland_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <unistd.h>

// The real program as a native client of a real Wayland compositor, used from outside as a
// person would: the compositor places the window, so a single window fills its output from
// the top-left corner, and output pixels are the window's pixels.
namespace {

using namespace screen_colours;

// A box on the screen.
struct Area {
    int Left, Top, Width, Height;
};

// The controls' places, in the window's client pixels.
const ExpectedControls layout = ExpectedLayout("");
const ExpectedControl &image = layout[Image1], &gauge = layout[Gauge1];
const ExpectedControl &start = layout[BitBtn1], &answer = layout[BitBtn2],
                      &exitButton = layout[Button1];
const ClientPoint painted = PictureCorner();

// The program's window under the compositor, as the scenarios drive it: active once shown.
class WaylandProgram : public QtWindow {
public:
    WaylandProgram()
    {
        if (sway.Started())
            seat = std::make_unique<VirtualSeat>(sway.Socket());
    }

    // Starts the program as the desktop would, and waits for its window, painted and active.
    testing::AssertionResult Open()
    {
        if (!seat)
            return testing::AssertionFailure() << "sway did not start";
        program = std::make_unique<ChildProcess>(
            std::vector<std::string>{Required("GATEDRILL_PROGRAM")}, ProgramEnvironment());
        if (!WaitUntil([&] { return Now().At(painted.X, painted.Y) == Silver; }))
            return testing::AssertionFailure()
                   << "no painted window titled " << variant.WindowCaption;
        // The window is active once it shows: the focus frame is in Edit1 alone.
        opened_ = FocusFrameInX1();
        return opened_ ? opened_
                       : testing::AssertionFailure()
                             << "the window did not become active with the focus in Edit1";
    }

    bool Started() override { return opened_; }
    const ExpectedVariant& Variant() const override { return variant; }
    testing::AssertionResult TakeTheKeyboard() override { return FocusFrameInX1(); }
    void Key(const std::string& keysym, bool shift, bool control) override
    {
        seat->Key(keysym, shift, control);
    }
    void Chord(const std::vector<std::string>& held, const std::string& keysym) override
    {
        seat->Chord(held, keysym);
    }
    void Type(const std::string& text) override { seat->Type(text); }
    void Click(ControlId control) override
    {
        seat->Click(layout[control].CentreX(), layout[control].CentreY());
    }
    // The compositor takes the keyboard away (another workspace shows) and gives it back.
    testing::AssertionResult LeaveAndComeBack() override
    {
        if (!sway.Command("workspace 2") ||
            !WaitUntil([&] { return Now().At(painted.X, painted.Y) != Silver; }))
            return testing::AssertionFailure() << "the window did not go";
        if (!sway.Command("workspace 1") ||
            !WaitUntil([&] { return Now().At(painted.X, painted.Y) == Silver; }))
            return testing::AssertionFailure() << "the window did not come back";
        return testing::AssertionSuccess();
    }
    // The compositor's close request. It finds the window by its app id, which must be the
    // desktop entry's name for the desktop to show the entry's name and icon.
    testing::AssertionResult RequestClose() override
    {
        if (sway.Command("[app_id=gatedrill-" + std::to_string(variant.Number) + "] kill"))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "sway did not close the window";
    }
    bool Running() override { return program->Running(); }
    std::optional<int> WaitForExit() override { return program->WaitForExit(); }
    // Each round copies X1's text and pastes it at its end, doubling it, up to 4 MiB.
    void OfferLongText() override
    {
        seat->Type("1");
        for (int round = 0; round < 22; ++round) {
            seat->Key("a", false, true);
            seat->Key("c", false, true);
            seat->Key("End");
            seat->Key("v", false, true);
        }
        seat->Key("a", false, true);
        seat->Key("c", false, true);
    }
    testing::AssertionResult PasteLongText() override
    {
        seat->Key("v", false, true);
        return testing::AssertionSuccess();
    }
    Screen Now() override { return Screen(sway.Grab(), HeadlessSway::Width); }

    const ExpectedVariant& variant = ExpectedFor(std::stoi(Required("GATEDRILL_VARIANT")));
    ScratchFolder runtime{false};
    HeadlessSway sway;
    std::unique_ptr<VirtualSeat> seat;
    std::unique_ptr<ChildProcess> program;

private:
    std::vector<std::string> ProgramEnvironment() const
    {
        std::vector<std::string> environment{"WAYLAND_DISPLAY=" + sway.Socket(), "LANG=C.UTF-8",
                                             "XDG_RUNTIME_DIR=" + runtime.Path(),
                                             "HOME=" + runtime.Path(), "PATH=/usr/bin:/bin"};
        for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
            if (const char* value = std::getenv(name))
                environment.push_back(std::string(name) + "=" + value);
        return environment;
    }

    testing::AssertionResult opened_ = testing::AssertionFailure();
};

class WaylandWindow : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.Open()); }

    Screen Now() { return window.Now(); }
    Rgb8 FormColor() const { return window.FormColour(); }

    bool WaitForGrade()
    {
        return WaitUntil([&] { return window.GradeShownOn(Now()); });
    }

    // Clicks Start and waits for the Answer button to appear over the window's colour.
    bool ClickStart()
    {
        seat->Click(start.CentreX(), start.CentreY());
        return WaitUntil(
            [&] { return Now().At(answer.CentreX(), answer.CentreY()) != FormColor(); });
    }

    // Types "1" and clicks Answer, count times. The program handles the events in the order
    // sent, so nothing waits in between.
    void AnswerOnes(int count)
    {
        for (int i = 0; i < count; ++i) {
            seat->Type("1");
            seat->Click(answer.CentreX(), answer.CentreY());
        }
    }

    WaylandProgram window;
    const ExpectedVariant& variant = window.variant;
    HeadlessSway& sway = window.sway;
    std::unique_ptr<VirtualSeat>& seat = window.seat;
    std::unique_ptr<ChildProcess>& program = window.program;
};

} // namespace

std::unique_ptr<QtWindow> StartQtWindow()
{
    auto window = std::make_unique<WaylandProgram>();
    window->Open();
    return window;
}

// Floating, the window takes the size it asks for; the compositor may then make it larger,
// and the controls stay where they are with the window's colour beyond.
TEST_F(WaylandWindow, OpensAtTheLayoutsSizeOrLargerAndResizes)
{
    // Tiled, the window fills the output: its colour beyond the controls.
    EXPECT_EQ(Now().At(1000, 700), FormColor());
    // The window's box: the window's colour lies along all four of its edges.
    const auto windowBox = [&] {
        const Screen screen = Now();
        Area box{HeadlessSway::Width, HeadlessSway::Height, 0, 0};
        int right = -1, bottom = -1;
        for (int y = 0; y < HeadlessSway::Height; ++y)
            for (int x = 0; x < HeadlessSway::Width; ++x)
                if (screen.At(x, y) == FormColor()) {
                    box.Left = std::min(box.Left, x);
                    box.Top = std::min(box.Top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        box.Width = right - box.Left + 1;
        box.Height = bottom - box.Top + 1;
        return box;
    };
    const std::string criteria = "[app_id=gatedrill-" + std::to_string(variant.Number) + "] ";
    ASSERT_TRUE(sway.Command(criteria + "floating enable"));
    Area box{};
    ASSERT_TRUE(WaitUntil([&] { return (box = windowBox()).Width < HeadlessSway::Width; }));
    EXPECT_GE(box.Width, LayoutExtent().Width);
    EXPECT_GE(box.Height, LayoutExtent().Height);

    ASSERT_TRUE(sway.Command(criteria + "resize set 800 500"));
    ASSERT_TRUE(WaitUntil([&] {
        box = windowBox();
        return box.Width == 800 && box.Height == 500;
    })) << "the window is "
        << box.Width << " x " << box.Height;
    const Screen screen = Now();
    EXPECT_EQ(screen.At(box.Left + painted.X, box.Top + painted.Y), Silver);
    EXPECT_EQ(screen.At(box.Left + gauge.Left, box.Top + gauge.Top), Black);
    EXPECT_EQ(screen.At(box.Left + 790, box.Top + 490), FormColor());
    ASSERT_TRUE(window.RequestClose());
    EXPECT_EQ(program->WaitForExit(), 0);
}

// Started as root from the session's own shell (sudo keeping the environment): the runtime
// folder is the session user's, which Qt will not take as root's, and the Wayland display is
// named within it. The program still reaches the compositor and shows its window.
TEST(WaylandOnly, ReachesTheCompositorThroughAnotherUsersRuntimeFolder)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a runtime folder of another user's needs the test to run as root";
    HeadlessSway sway;
    ASSERT_TRUE(sway.Started()) << "sway did not start";
    const std::filesystem::path socket(sway.Socket());
    ChildProcess program({Required("GATEDRILL_PROGRAM")},
                         {"WAYLAND_DISPLAY=" + socket.filename().string(),
                          "XDG_RUNTIME_DIR=" + socket.parent_path().string(), "LANG=C.UTF-8",
                          "PATH=/usr/bin:/bin"});
    EXPECT_TRUE(WaitUntil([&] {
        return Screen(sway.Grab(), HeadlessSway::Width).At(painted.X, painted.Y) == Silver;
    })) << "no painted window";
}

// A desktop that runs Wayland alone, on a machine without Qt's Wayland platform (the package
// qt6-wayland): the program says so in one line and leaves with its own code. The platform is
// taken away from this one program by mounting, in a mount namespace of its own, a copy of Qt's
// platforms folder without the Wayland plugins over the real one.
TEST(WaylandOnly, WithoutQtsWaylandPlatformSaysWhatIsMissing)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "hiding Qt's Wayland platform needs root (a mount namespace)";
    HeadlessSway sway;
    ASSERT_TRUE(sway.Started()) << "sway did not start";
    ScratchFolder runtime(false);
    const std::string said = runtime.Path() + "/said", copy = runtime.Path() + "/platforms";
    const std::string script = R"(mkdir "$4" && for plugin in "$2"/*; do
        case "$plugin" in *wayland*) ;; *) ln -s "$plugin" "$4/" ;; esac
    done && mount --bind "$4" "$2" && exec "$1" 2>"$3")";
    const std::string program = Required("GATEDRILL_PROGRAM");
    ChildProcess withoutWayland({"unshare", "-m", "sh", "-c", script, "sh", program,
                                 Required("GATEDRILL_QT_PLATFORMS"), said, copy},
                                {"WAYLAND_DISPLAY=" + sway.Socket(),
                                 "XDG_RUNTIME_DIR=" + runtime.Path(), "LANG=C.UTF-8",
                                 "PATH=/usr/bin:/bin"});
    EXPECT_EQ(withoutWayland.WaitForExit(), 2);
    std::ifstream file(said);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const std::string name = std::filesystem::path(program).filename();
    EXPECT_EQ(text, name +
                        ": cannot open its window: Qt's Wayland support is not installed (package "
                        "qt6-wayland), and no X display is set\n");
}

namespace {

// The kiosk compositor cage, showing one program full screen as a school's locked-down machine
// does, and ending when that program ends. cage's own headless output does not repaint after
// the first frame, so cage runs on its Wayland back end as the one window of a headless sway:
// its output is sway's whole output, and the virtual keyboard and pointer reach it through sway.
class Kiosk : public WaylandWindow {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sway.Started()) << "sway did not start";
        seat = std::make_unique<VirtualSeat>(sway.Socket());
        // The session's user runs the program, from a folder of the session's.
        const std::string built = Required("GATEDRILL_PROGRAM");
        const std::string copy =
            sway.Folder() + "/" + std::filesystem::path(built).filename().string();
        std::filesystem::copy_file(built, copy);
        std::vector<std::string> environment{"WAYLAND_DISPLAY=" + sway.Socket(),
                                             "WLR_BACKENDS=wayland"};
        for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
            if (const char* value = std::getenv(name))
                environment.push_back(std::string(name) + "=" + value);
        // cage ends with 0 whatever its program's exit code; a shell around the program
        // writes that down.
        program = sway.StartAsSessionUser(
            {"cage", "-d", "--", "sh", "-c", R"("$0"; echo $? >"$1")", copy, exitCodeFile},
            environment);
        ASSERT_TRUE(WaitUntil([&] { return Now().At(painted.X, painted.Y) == Silver; }))
            << "no painted window in the kiosk";
    }

    // The program's exit code once the kiosk session has ended; -1 if it has not.
    int ProgramExitCode()
    {
        if (program->WaitForExit() != 0)
            return -1;
        int code = -1;
        std::ifstream(exitCodeFile) >> code;
        return code;
    }

    const std::string exitCodeFile = sway.Folder() + "/exit-code";
};

} // namespace

TEST_F(Kiosk, FillsTheOutputAndExitEndsTheSessionWithExitCode0)
{
    const Screen screen = Now();
    EXPECT_EQ(screen.At(image.Left + 300, image.Top + 210), Silver);
    EXPECT_EQ(screen.At(image.Left + 68, image.Top + 60), Black); // G1's border
    EXPECT_EQ(screen.At(gauge.Left, gauge.Top), Black);           // the gauge's ring
    EXPECT_EQ(screen.At(gauge.Left + 4, gauge.Top + 14), White);
    EXPECT_NE(screen.At(start.CentreX(), start.CentreY()), FormColor());
    // The window's colour beyond the controls, to the output's far corner.
    for (const auto& [x, y] : {std::pair{700, 100}, {1000, 700}, {20, 760}, {1020, 400}})
        EXPECT_EQ(screen.At(x, y), FormColor()) << "at " << x << "," << y;

    ASSERT_TRUE(ClickStart()) << "Answer did not appear";
    AnswerOnes(16);
    ASSERT_TRUE(WaitForGrade()) << "no grade after sixteen answers";
    seat->Click(exitButton.CentreX(), exitButton.CentreY());
    EXPECT_EQ(ProgramExitCode(), 0);
}
