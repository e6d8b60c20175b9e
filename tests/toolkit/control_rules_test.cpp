// SPDX-License-Identifier: GPL-3.0-or-later
#include "control_rules.h"

#include <gtest/gtest.h>

namespace {

// Pins down the toolkit's control rules as plain functions of their arguments, with no window or
// event loop involved. Captions, edit heights, gauges and scrolling are checked with literal
// numbers, while button keys run as a parameterized table in which each KeyCase pairs a key and
// its modifiers with the expected response. The gauge tests cover the steps separately: holding
// progress in range, turning it into a percentage, and drawing that percentage.
TEST(Label, MeasuresAnEmptyCaptionAsOneSpace)
{
    EXPECT_EQ(MeasuredCaption(""), " ");
    EXPECT_EQ(MeasuredCaption("X1"), "X1");
}

TEST(Edit, IsAsHighAsItsTextAndEightPixels)
{
    EXPECT_EQ(EditHeight(13), 21);
}

struct KeyCase {
    const char* Name;
    ButtonKey Key;
    ButtonResponse Response;
};

class ButtonKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(ButtonKeys, RespondAsThePlatformsButtonsDo)
{
    // The case's name is printed on failure, since the generated test names carry only an index.
    EXPECT_EQ(RespondToKey(GetParam().Key), GetParam().Response) << GetParam().Name;
}

constexpr auto Enter = ButtonKey::Enter;
constexpr auto Space = ButtonKey::Space;
// Modifiers left out of a case keep their defaults. Alt and AltGr are separate flags: Alt+Space
// goes to the window, while AltGr+Space is handled as usual.
INSTANTIATE_TEST_SUITE_P(
    Rules, ButtonKeys,
    testing::Values(KeyCase{"Enter", {.Key = Enter}, ButtonResponse::Press},
                    KeyCase{
                        "held Enter", {.Key = Enter, .AutoRepeat = true}, ButtonResponse::Nothing},
                    KeyCase{"Shift+Enter", {.Key = Enter, .Shift = true}, ButtonResponse::AsUsual},
                    KeyCase{"Ctrl+Enter", {.Key = Enter, .Control = true}, ButtonResponse::AsUsual},
                    KeyCase{"Alt+Enter", {.Key = Enter, .Alt = true}, ButtonResponse::AsUsual},
                    KeyCase{"Super+Enter", {.Key = Enter, .Super = true}, ButtonResponse::AsUsual},
                    KeyCase{"AltGr+Enter", {.Key = Enter, .AltGr = true}, ButtonResponse::AsUsual},
                    KeyCase{"Space", {.Key = Space}, ButtonResponse::AsUsual},
                    KeyCase{"Alt+Space", {.Key = Space, .Alt = true}, ButtonResponse::Window},
                    KeyCase{"AltGr+Space", {.Key = Space, .AltGr = true}, ButtonResponse::AsUsual},
                    KeyCase{"a letter", {}, ButtonResponse::AsUsual}));

TEST(Gauge, PercentDoneOfItsRange)
{
    EXPECT_EQ(PercentDone(0, 0, 100), 0);
    EXPECT_EQ(PercentDone(37, 0, 100), 37);
    // The range's start is subtracted first: (15 - 10) of (20 - 10) is 50%.
    EXPECT_EQ(PercentDone(15, 10, 20), 50);
    EXPECT_EQ(PercentDone(5, 5, 5), 0); // an empty range
}

TEST(Gauge, ProgressIsHeldWithinItsRange)
{
    EXPECT_EQ(HeldProgress(107, 0, 100), 100);
    EXPECT_EQ(HeldProgress(-3, 0, 100), 0);
    EXPECT_EQ(HeldProgress(42, 0, 100), 42);
}

// The layout's gauge, 217 x 17, with a text 13 high: the examples it was drawn from.
TEST(Gauge, DrawsItsBarAndCentresItsText)
{
    const Size outer{217, 17};
    // Inner leaves a one-pixel frame, 217 - 2 by 17 - 2. The text's x is half of 217 - 20, rounded
    // down to 98.
    const GaugeDrawing none = DrawGauge(outer, 0, {20, 13});
    EXPECT_EQ(none.Inner, (Rect{1, 1, 215, 15}));
    EXPECT_EQ(none.Bar.Width, 0);
    EXPECT_EQ(none.Text, "0%");
    EXPECT_EQ(none.TextTopLeft, (Point{98, 1}));

    // The bar is not a plain share of Inner: 6% of 215 is 12.9, yet the bar is 11 wide. At 100 it
    // fills Inner exactly.
    EXPECT_EQ(DrawGauge(outer, 6, {20, 13}).Bar, (Rect{1, 1, 11, 15}));
    EXPECT_EQ(DrawGauge(outer, 50, {20, 13}).Bar, (Rect{1, 1, 107, 15}));
    EXPECT_EQ(DrawGauge(outer, 100, {33, 13}).Bar, (Rect{1, 1, 215, 15}));
    EXPECT_EQ(DrawGauge(outer, 100, {33, 13}).Text, "100%");
    // A bar that would end at x 1 or before is no bar.
    EXPECT_EQ(DrawGauge(outer, 0, {20, 13}).Bar.Width, 0);
    // A percentage above zero can still draw no bar on a narrow gauge.
    EXPECT_EQ(DrawGauge({150, 17}, 1, {20, 13}).Bar.Width, 0);
}

TEST(Scrolling, MovesAsLittleAsItTakesToShowARun)
{
    // The arguments are the view's position, the run's start and length, and the view's length.
    EXPECT_EQ(Reveal(100, 50, 20, 200), 50);  // before the view: to its start
    // The run ends at 250 + 30 = 280, so a view of 200 has to start at 80.
    EXPECT_EQ(Reveal(0, 250, 30, 200), 80);   // after it: to its end
    EXPECT_EQ(Reveal(40, 60, 30, 200), 40);   // in view: stays
    EXPECT_EQ(Reveal(100, 50, 400, 200), 50); // longer than the view: its start first
}

} // namespace
