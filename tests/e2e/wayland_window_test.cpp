// SPDX-License-Identifier: GPL-3.0-or-later
#include "expected_variant.h"
#include "wayland_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

// The real program as a native client of a real Wayland compositor, used from outside as a
// person would: the compositor places the window, so a single window fills its output from
// the top-left corner, and output pixels are the window's pixels.
namespace {

const Rgb8 silver{192, 192, 192};
const Rgb8 black{0, 0, 0};
const Rgb8 white{255, 255, 255};

struct Box {
    int Left, Top, Width, Height;
    int CentreX() const { return Left + Width / 2; }
    int CentreY() const { return Top + Height / 2; }
};

const Box start{448, 312, 75, 25}, answer{352, 312, 75, 25}, exitButton{448, 24, 75, 25};
// Edit1..Edit6, in the order of their names.
const Box edits[] = {{72, 312, 33, 21}, {112, 312, 33, 21}, {152, 312, 33, 21},
                     {192, 312, 33, 21}, {288, 312, 41, 21}, {464, 240, 25, 21}};

std::string Required(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        throw std::runtime_error(std::string(name) + " is not set");
    return value;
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
        ASSERT_TRUE(WaitUntil([&] { return Now().At(2, 42) == silver; }))
            << "no painted window titled " << variant.WindowCaption;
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

    Rgb8 FormColor() const
    {
        return {variant.Color.Red, variant.Color.Green, variant.Color.Blue};
    }

    const ExpectedVariant& variant = ExpectedFor(std::stoi(Required("GATEDRILL_VARIANT")));
    ScratchFolder runtime{false};
    HeadlessSway sway;
    std::unique_ptr<VirtualSeat> seat;
    std::unique_ptr<ChildProcess> program;
};

} // namespace

TEST_F(WaylandWindow, ShowsTheVariantsWindowAndClosesOnRequest)
{
    const Screen screen = Now();
    EXPECT_EQ(screen.At(370, 5), FormColor());
    EXPECT_EQ(screen.At(359, 100), FormColor()); // the strip right of the picture
    EXPECT_EQ(screen.At(300, 250), silver);
    EXPECT_EQ(screen.At(68, 100), black);              // G1's border
    EXPECT_EQ(screen.At(80, 95), (Rgb8{255, 255, 0})); // G1's yellow fill
    EXPECT_EQ(screen.At(368, 152), black);             // the gauge's ring
    EXPECT_EQ(screen.At(372, 166), white);             // and its empty inside
    EXPECT_EQ(screen.At(answer.CentreX(), answer.CentreY()), FormColor()); // Answer is hidden
    EXPECT_EQ(screen.At(exitButton.CentreX(), exitButton.CentreY()), FormColor()); // and Exit
    EXPECT_EQ(screen.At(1000, 700), FormColor()); // the window's colour beyond the controls

    seat->Type("7");
    ASSERT_TRUE(sway.Command("[app_id=gatedrill-" + std::to_string(variant.Number) + "] kill"));
    EXPECT_EQ(program->WaitForExit(), 0);
}
