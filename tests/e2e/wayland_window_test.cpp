// SPDX-License-Identifier: GPL-3.0-or-later
#include "expected_layout.h"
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

const Rgb8 silver{192, 192, 192};
const Rgb8 black{0, 0, 0};
const Rgb8 white{255, 255, 255};

// A box on the screen.
struct Area {
    int Left, Top, Width, Height;
};

// The controls' places, in the window's client pixels.
const ExpectedControls layout = ExpectedLayout("");
const ExpectedControl &image = layout[Image1], &gauge = layout[Gauge1];
const ExpectedControl &start = layout[BitBtn1], &answer = layout[BitBtn2],
                      &exitButton = layout[Button1], &edit5 = layout[Edit5];
const ClientPoint painted = PictureCorner();

// Where a control that can hold the focus shows it: the middle of an edit box's left edge, or
// of a button's top edge, takes the focus frame's colour.
int ProbeX(const ExpectedControl& control)
{
    return control.IsButton() ? control.CentreX() : control.Left;
}
int ProbeY(const ExpectedControl& control)
{
    return control.IsButton() ? control.Top : control.CentreY();
}

class Screen {
public:
    explicit Screen(std::vector<Rgb8> pixels) : pixels_(std::move(pixels)) {}
    bool Valid() const { return !pixels_.empty(); }
    Rgb8 At(int x, int y) const
    {
        return Valid() ? pixels_[static_cast<std::size_t>(y) * HeadlessSway::Width + x]
                       : Rgb8{-1, -1, -1};
    }
    // Letters in the box: dark pixels in more columns than a text cursor takes.
    bool ShowsText(const ExpectedControl& box) const
    {
        int columns = 0;
        for (int x = box.Left + 2; x < box.Left + box.Width - 2; ++x)
            for (int y = box.Top + 3; y < box.Top + box.Height - 3; ++y)
                if (const Rgb8 p = At(x, y); p.Red < 160 && p.Green < 160 && p.Blue < 160) {
                    ++columns;
                    break;
                }
        return columns >= 3;
    }

private:
    std::vector<Rgb8> pixels_;
};

class WaylandWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sway.Started()) << "sway did not start";
        seat = std::make_unique<VirtualSeat>(sway.Socket());
        program = std::make_unique<ChildProcess>(
            std::vector<std::string>{Required("GATEDRILL_PROGRAM")}, ProgramEnvironment());
        ASSERT_TRUE(WaitUntil([&] { return Now().At(painted.X, painted.Y) == silver; }))
            << "no painted window titled " << variant.WindowCaption;
        // The window is active once it shows: the focus frame is in Edit1 alone. Its colour is
        // the program's own, whatever the desktop's palette.
        ASSERT_TRUE(WaitUntil([&] {
            const Screen screen = Now();
            focusColor = screen.At(ProbeX(layout[Edit1]), ProbeY(layout[Edit1]));
            return screen.At(ProbeX(layout[Edit2]), ProbeY(layout[Edit2])) != focusColor;
        })) << "the window did not become active with the focus in Edit1";
    }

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

    Screen Now() { return Screen(sway.Grab()); }

    Rgb8 FormColor() const { return {variant.Color.Red, variant.Color.Green, variant.Color.Blue}; }

    // The control that shows the focus frame: its name, "" for none, "several" if more do.
    std::string Focused(const Screen& screen) const
    {
        std::string focused;
        for (const ControlId id : TabOrder())
            if (screen.At(ProbeX(layout[id]), ProbeY(layout[id])) == focusColor)
                focused = focused.empty() ? std::string(layout[id].Name) : "several";
        return focused;
    }

    // Waits until the screen shows the focus in this control (or in none, for ""); on a
    // timeout, says where it is instead.
    testing::AssertionResult FocusComesTo(const std::string& expected)
    {
        std::string seen;
        if (WaitUntil([&] { return (seen = Focused(Now())) == expected; }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "the focus is in \"" << seen << "\", not in \"" << expected << "\"";
    }

    // The grade stands in maroon letters at the top left, and Exit has appeared over the
    // window's colour.
    bool GradeShown(const Screen& screen) const
    {
        if (screen.At(exitButton.CentreX(), exitButton.CentreY()) == FormColor())
            return false;
        const ExpectedControl& grade = layout[Label6];
        for (int y = grade.Top + 10; y < grade.Top + 30; y += 4)
            for (int x = grade.Left; x < grade.Left + 192; ++x)
                if (screen.At(x, y) == Rgb8{128, 0, 0})
                    return true;
        return false;
    }

    bool WaitForGrade()
    {
        return WaitUntil([&] { return GradeShown(Now()); });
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

    // The compositor takes the keyboard away (another workspace shows) and gives it back.
    void LeaveAndComeBack()
    {
        ASSERT_TRUE(sway.Command("workspace 2"));
        ASSERT_TRUE(WaitUntil([&] { return Now().At(painted.X, painted.Y) != silver; }));
        ASSERT_TRUE(sway.Command("workspace 1"));
        ASSERT_TRUE(WaitUntil([&] { return Now().At(painted.X, painted.Y) == silver; }));
    }

    // The compositor's close request. It finds the window by its app id, which must be the
    // desktop entry's name for the desktop to show the entry's name and icon.
    bool RequestClose()
    {
        return sway.Command("[app_id=gatedrill-" + std::to_string(variant.Number) + "] kill");
    }

    const ExpectedVariant& variant = ExpectedFor(std::stoi(Required("GATEDRILL_VARIANT")));
    ScratchFolder runtime{false};
    HeadlessSway sway;
    std::unique_ptr<VirtualSeat> seat;
    std::unique_ptr<ChildProcess> program;
    Rgb8 focusColor;
};

} // namespace

TEST_F(WaylandWindow, ShowsTheVariantsWindowAndClosesOnRequest)
{
    const Screen screen = Now();
    EXPECT_EQ(screen.At(370, 5), FormColor());
    // The strip right of the picture, the picture's silver, G1's border and its yellow fill.
    EXPECT_EQ(screen.At(image.Left + 359, image.Top + 60), FormColor());
    EXPECT_EQ(screen.At(image.Left + 300, image.Top + 210), silver);
    EXPECT_EQ(screen.At(image.Left + 68, image.Top + 60), black);
    EXPECT_EQ(screen.At(image.Left + 80, image.Top + 55), (Rgb8{255, 255, 0}));
    EXPECT_EQ(screen.At(gauge.Left, gauge.Top), black);                    // the gauge's ring
    EXPECT_EQ(screen.At(gauge.Left + 4, gauge.Top + 14), white);           // its empty inside
    EXPECT_EQ(screen.At(answer.CentreX(), answer.CentreY()), FormColor()); // Answer is hidden
    EXPECT_EQ(screen.At(exitButton.CentreX(), exitButton.CentreY()), FormColor()); // and Exit
    EXPECT_EQ(screen.At(1000, 700), FormColor()); // the window's colour beyond the controls
    EXPECT_EQ(Focused(screen), "Edit1");

    ASSERT_TRUE(RequestClose());
    EXPECT_EQ(program->WaitForExit(), 0);
}

// Floating, the window takes the size it asks for; the compositor may then make it larger,
// and the controls stay where they are with the window's colour beyond.
TEST_F(WaylandWindow, OpensAtTheLayoutsSizeOrLargerAndResizes)
{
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
    const std::string window = "[app_id=gatedrill-" + std::to_string(variant.Number) + "] ";
    ASSERT_TRUE(sway.Command(window + "floating enable"));
    Area box{};
    ASSERT_TRUE(WaitUntil([&] { return (box = windowBox()).Width < HeadlessSway::Width; }));
    EXPECT_GE(box.Width, LayoutExtent().Width);
    EXPECT_GE(box.Height, LayoutExtent().Height);

    ASSERT_TRUE(sway.Command(window + "resize set 800 500"));
    ASSERT_TRUE(WaitUntil([&] {
        box = windowBox();
        return box.Width == 800 && box.Height == 500;
    })) << "the window is "
        << box.Width << " x " << box.Height;
    const Screen screen = Now();
    EXPECT_EQ(screen.At(box.Left + painted.X, box.Top + painted.Y), silver);
    EXPECT_EQ(screen.At(box.Left + gauge.Left, box.Top + gauge.Top), black);
    EXPECT_EQ(screen.At(box.Left + 790, box.Top + 490), FormColor());
    ASSERT_TRUE(RequestClose());
    EXPECT_EQ(program->WaitForExit(), 0);
}

TEST_F(WaylandWindow, WholeTestWithTheMouseThenExit)
{
    ASSERT_TRUE(ClickStart()) << "Answer did not appear";
    EXPECT_TRUE(FocusComesTo("Edit5"));
    for (int i = 0; i < 15; ++i) {
        seat->Type("1");
        ASSERT_TRUE(WaitUntil([&] { return Now().ShowsText(edit5); })) << "answer " << i + 1;
        seat->Click(answer.CentreX(), answer.CentreY());
        // The click took the focus to Answer; once the answer field is empty again the
        // handler has given it back to the answer field.
        Screen screen({});
        ASSERT_TRUE(WaitUntil([&] {
            screen = Now();
            return screen.Valid() && !screen.ShowsText(edit5);
        })) << "answer "
            << i + 1 << " was not taken";
        EXPECT_EQ(Focused(screen), "Edit5") << "after answer " << i + 1;
    }
    AnswerOnes(1);
    ASSERT_TRUE(WaitForGrade()) << "no grade after sixteen answers";
    EXPECT_TRUE(FocusComesTo(""));
    EXPECT_TRUE(program->Running());
    seat->Click(exitButton.CentreX(), exitButton.CentreY());
    EXPECT_EQ(program->WaitForExit(), 0);
}

// Enter and Esc in an edit box press nothing; Space and Enter press the focused button.
TEST_F(WaylandWindow, WholeTestWithTheKeyboardAlone)
{
    seat->Key("Return");
    seat->Key("Escape");
    seat->Type("5"); // handled after the two keys before it
    ASSERT_TRUE(WaitUntil([&] { return Now().ShowsText(layout[Edit1]); }));
    EXPECT_EQ(Now().At(answer.CentreX(), answer.CentreY()), FormColor()) << "Start was pressed";

    for (int tab = 0; tab < 4; ++tab)
        seat->Key("Tab");
    ASSERT_TRUE(FocusComesTo("BitBtn1"));
    seat->Key("space");
    ASSERT_TRUE(FocusComesTo("Edit5"));
    for (int i = 0; i < 16; ++i) {
        seat->Type("0");
        seat->Key("Return");
        seat->Key("Escape");
        seat->Key("Tab", true); // back to Answer
        ASSERT_TRUE(FocusComesTo("BitBtn2")) << "answer " << i + 1;
        EXPECT_TRUE(Now().ShowsText(edit5)) << "Enter or Esc in the answer field took it";
        seat->Key(i % 2 ? "Return" : "space");
        if (i < 15) {
            ASSERT_TRUE(FocusComesTo("Edit5")) << "answer " << i + 1;
            EXPECT_FALSE(Now().ShowsText(edit5));
        }
    }
    ASSERT_TRUE(WaitForGrade()) << "no grade after sixteen answers";
    EXPECT_TRUE(FocusComesTo(""));
    // No control has the focus now: Tab enters Edit1, four more reach Exit past the disabled
    // buttons.
    seat->Key("Tab");
    ASSERT_TRUE(FocusComesTo("Edit1"));
    seat->Key("Return");
    for (int tab = 0; tab < 4; ++tab)
        seat->Key("Tab");
    ASSERT_TRUE(FocusComesTo("Button1"));
    seat->Key("Escape");
    EXPECT_TRUE(program->Running());
    seat->Key("Return");
    EXPECT_EQ(program->WaitForExit(), 0);
}

// Keys sent at full speed behind a slow one: with a long text in Y, Ctrl+A, then "1" twice,
// Shift+Tab and Space. The "1" that replaces the long text takes a while, and the second "1"
// waits meanwhile: it is a keystroke of its own, so every answer is "11", which is never right,
// and the gauge stays empty.
TEST_F(WaylandWindow, AQuickSecondKeystrokeBehindASlowKeyIsTyped)
{
    // The long text is made in X1 and put on the program's own clipboard: each round copies the
    // text and pastes it at its end, doubling it, up to 4 MiB.
    seat->Type("1");
    for (int round = 0; round < 22; ++round) {
        seat->Key("a", false, true);
        seat->Key("c", false, true);
        seat->Key("End");
        seat->Key("v", false, true);
    }
    seat->Key("a", false, true);
    seat->Key("c", false, true);
    ASSERT_TRUE(ClickStart()) << "Answer did not appear";
    for (int answer = 0; answer < 16; ++answer) {
        seat->Key("v", false, true);
        seat->Key("a", false, true);
        seat->Type("11");
        seat->Key("Tab", true); // back to Answer
        seat->Key("space");
    }
    ASSERT_TRUE(WaitForGrade()) << "no grade after sixteen answers";
    EXPECT_EQ(Now().At(gauge.Left + 4, gauge.Top + 8), white) << "an answer was judged right";
}

// Tab and Shift+Tab pass over hidden and disabled buttons and wrap around, before and during
// the test; Enter on Start starts it.
TEST_F(WaylandWindow, TabOrder)
{
    for (const char* next : {"Edit2", "Edit3", "Edit4", "BitBtn1", "Edit5", "Edit6", "Edit1"}) {
        seat->Key("Tab");
        ASSERT_TRUE(FocusComesTo(next));
    }
    for (const char* previous : {"Edit6", "Edit5", "BitBtn1"}) {
        seat->Key("Tab", true);
        ASSERT_TRUE(FocusComesTo(previous));
    }
    seat->Key("Return");
    ASSERT_TRUE(FocusComesTo("Edit5"));
    for (const char* next : {"Edit6", "Edit1", "Edit2", "Edit3", "Edit4", "BitBtn2", "Edit5"}) {
        seat->Key("Tab");
        ASSERT_TRUE(FocusComesTo(next));
    }
    seat->Key("Tab", false, true); // Ctrl+Tab moves nothing
    seat->Key("Tab", true);
    ASSERT_TRUE(FocusComesTo("BitBtn2"));
    ASSERT_TRUE(RequestClose());
    EXPECT_EQ(program->WaitForExit(), 0);
}

// Whenever the window becomes active again, the focus is where it was; with none (graded), it
// goes to the first control of the tab order.
TEST_F(WaylandWindow, FocusReturnsWhenTheWindowIsActiveAgain)
{
    seat->Key("Tab");
    seat->Key("Tab");
    ASSERT_TRUE(FocusComesTo("Edit3"));
    LeaveAndComeBack();
    EXPECT_TRUE(FocusComesTo("Edit3"));

    ASSERT_TRUE(ClickStart()) << "Answer did not appear";
    ASSERT_TRUE(FocusComesTo("Edit5"));
    LeaveAndComeBack();
    EXPECT_TRUE(FocusComesTo("Edit5"));
    seat->Key("Tab");
    ASSERT_TRUE(FocusComesTo("Edit6"));
    LeaveAndComeBack();
    EXPECT_TRUE(FocusComesTo("Edit6"));

    seat->Click(edit5.CentreX(), edit5.CentreY());
    AnswerOnes(16);
    ASSERT_TRUE(WaitForGrade()) << "no grade after sixteen answers";
    ASSERT_TRUE(FocusComesTo(""));
    LeaveAndComeBack();
    EXPECT_TRUE(FocusComesTo("Edit1"));
    ASSERT_TRUE(RequestClose());
    EXPECT_EQ(program->WaitForExit(), 0);
}

TEST_F(WaylandWindow, ClosedInTheMiddleOfATest)
{
    ASSERT_TRUE(ClickStart()) << "Answer did not appear";
    AnswerOnes(3);
    ASSERT_TRUE(RequestClose());
    EXPECT_EQ(program->WaitForExit(), 0);
}

TEST_F(WaylandWindow, ClosedOnceGraded)
{
    ASSERT_TRUE(ClickStart()) << "Answer did not appear";
    AnswerOnes(16);
    ASSERT_TRUE(WaitForGrade()) << "no grade after sixteen answers";
    ASSERT_TRUE(RequestClose());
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
    EXPECT_TRUE(WaitUntil([&] { return Screen(sway.Grab()).At(painted.X, painted.Y) == silver; }))
        << "no painted window";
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
        ASSERT_TRUE(WaitUntil([&] { return Now().At(painted.X, painted.Y) == silver; }))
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
    EXPECT_EQ(screen.At(image.Left + 300, image.Top + 210), silver);
    EXPECT_EQ(screen.At(image.Left + 68, image.Top + 60), black); // G1's border
    EXPECT_EQ(screen.At(gauge.Left, gauge.Top), black);           // the gauge's ring
    EXPECT_EQ(screen.At(gauge.Left + 4, gauge.Top + 14), white);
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
