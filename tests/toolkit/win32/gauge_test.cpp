// SPDX-License-Identifier: GPL-3.0-or-later
#include "control_rules.h"
#include "win32_controls.h"
#include "win32_fonts.h"
#include "win32_form.h"
#include "win32_input.h"
#include "win32_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t blue = 0x0000FF;
constexpr std::uint32_t yellow = 0xFFFF00;
const FontSpec windowFont{.Face = "MS Sans Serif", .PixelSize = 11};

struct Counts {
    int White = 0, Black = 0, Blue = 0, Yellow = 0, Other = 0;
};

// The inner pixels of the columns from fromX to toX (the last inner column by default).
Counts CountInner(const Bitmap& image, int fromX = 1, int toX = -1)
{
    if (toX < 0)
        toX = image.Width() - 2;
    Counts counts;
    for (int y = 1; y <= image.Height() - 2; ++y)
        for (int x = fromX; x <= toX; ++x)
            switch (image.Pixel(x, y)) {
            case white: ++counts.White; break;
            case black: ++counts.Black; break;
            case blue: ++counts.Blue; break;
            case yellow: ++counts.Yellow; break;
            default: ++counts.Other;
            }
    return counts;
}

} // namespace

class GaugeTest : public testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<NativeForm>(Size{585, 337});
        form->SetFont(windowFont);
        gauge = new Win32Gauge(*form);
        gauge->SetBounds({368, 152, 217, 17});
        gauge->SetForeColor({0, 0, 255});
    }

    // The gauge at a percentage, drawn as it is on the screen.
    std::unique_ptr<Bitmap> At(int percent)
    {
        gauge->AddProgress(-1000);
        gauge->AddProgress(percent);
        auto image = std::make_unique<Bitmap>(217, 17);
        gauge->Render(*image);
        return image;
    }

    std::unique_ptr<NativeForm> form;
    Win32Gauge* gauge = nullptr;
};

class GaugeAtPercentTest : public GaugeTest, public testing::WithParamInterface<int> {};

TEST_P(GaugeAtPercentTest, RingIsBlackAndInsideIsBackBarOrTheirInversion)
{
    const auto image = At(GetParam());
    for (int x = 0; x < 217; ++x) {
        EXPECT_EQ(image->Pixel(x, 0), black);
        EXPECT_EQ(image->Pixel(x, 16), black);
    }
    for (int y = 0; y < 17; ++y) {
        EXPECT_EQ(image->Pixel(0, y), black);
        EXPECT_EQ(image->Pixel(216, y), black);
    }
    EXPECT_EQ(CountInner(*image).Other, 0);
}

INSTANTIATE_TEST_SUITE_P(Percent, GaugeAtPercentTest, testing::Values(0, 6, 50, 100));

// F = trunc(216 * percent / 100) gives a bar over x 1..F-1; row 15 lies below the text, which is
// 13 pixels high from row 1.
TEST_F(GaugeTest, BarEndsWhereTheFormulaPutsIt)
{
    for (const auto& [percent, lastBarColumn] :
         {std::pair(0, 0), std::pair(6, 11), std::pair(50, 107), std::pair(100, 215)}) {
        const auto image = At(percent);
        for (int x = 1; x <= 215; ++x)
            ASSERT_EQ(image->Pixel(x, 15), x <= lastBarColumn ? blue : white)
                << percent << "% at x " << x;
    }
}

TEST_F(GaugeTest, TextInvertsWhatLiesBeneath)
{
    const Counts empty = CountInner(*At(0));
    EXPECT_GT(empty.Black, 0);
    EXPECT_EQ(empty.Yellow + empty.Blue, 0);

    const Counts full = CountInner(*At(100));
    EXPECT_GT(full.Yellow, 0);
    EXPECT_EQ(full.Black + full.White, 0);

    // At 50 % the bar ends under the text: yellow letters on its left, black on its right.
    const auto half = At(50);
    EXPECT_GT(CountInner(*half, 1, 107).Yellow, 0);
    EXPECT_GT(CountInner(*half, 108).Black, 0);
}

// Over white, the inverted letters are exactly the letters drawn plainly in black, unsmoothed,
// from the place the rules give: inversion touches the glyphs' own pixels and no more.
TEST_F(GaugeTest, LettersAreTheUnsmoothedGlyphsWhereTheRulesPutThem)
{
    const auto image = At(0);
    const HFONT font = FontFor(windowFont, form->Dpi(), Smoothing::Never);
    const SIZE extent = TextExtent(font, L"0%");
    EXPECT_EQ(extent.cy, 13);
    Bitmap reference(217, 17);
    reference.Fill({0, 0, 217, 17}, {255, 255, 255});
    SelectObject(reference.Dc(), font);
    SetTextColor(reference.Dc(), RGB(0, 0, 0));
    SetBkMode(reference.Dc(), TRANSPARENT);
    TextOutW(reference.Dc(), (216 - extent.cx) / 2, (16 - extent.cy) / 2, L"0%", 2);
    int letters = 0;
    for (int y = 1; y <= 15; ++y)
        for (int x = 1; x <= 215; ++x) {
            ASSERT_EQ(image->Pixel(x, y), reference.Pixel(x, y)) << x << "," << y;
            letters += reference.Pixel(x, y) == black;
        }
    EXPECT_GT(letters, 20);
}

TEST_F(GaugeTest, ProgressIsHeldWithinItsRange)
{
    gauge->AddProgress(99);
    gauge->AddProgress(7);
    EXPECT_EQ(gauge->Progress(), 100);
    gauge->AddProgress(-250);
    EXPECT_EQ(gauge->Progress(), 0);
    for (int answer = 1; answer <= 16; ++answer)
        gauge->AddProgress(answer % 4 == 0 ? 7 : 6);
    EXPECT_EQ(gauge->Progress(), 100);
    EXPECT_EQ(gauge->PercentDone(), 100);
}

// The window shows each new percentage as soon as it is added, with nothing else handled in
// between; its text is the percentage, for screen readers and other programs.
TEST_F(GaugeTest, ShowsEachProgressAtOnce)
{
    ShowWindow(form->Handle(), SW_SHOW);
    Pump();
    EXPECT_EQ(WindowText(gauge->Handle()), L"0%");
    for (int points : {6, 44, 50}) {
        gauge->AddProgress(points);
        Bitmap drawn(217, 17);
        gauge->Render(drawn);
        const Shot shown = Capture(gauge->Handle());
        ASSERT_EQ(shown.Width, 217);
        int differing = 0;
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 217; ++x)
                differing += shown.At(x, y) != drawn.Pixel(x, y);
        EXPECT_EQ(differing, 0) << gauge->Progress();
        EXPECT_EQ(WindowText(gauge->Handle()), Wide(GaugeText(gauge->Progress())));
    }
}

TEST_F(GaugeTest, NeverTakesTheFocus)
{
    ShowWindow(form->Handle(), SW_SHOW);
    ASSERT_TRUE(Activate(form->Handle()));
    Click(gauge->Handle());
    Tap(VK_TAB);
    EXPECT_NE(GetFocus(), gauge->Handle());
    EXPECT_EQ(GetNextDlgTabItem(form->Handle(), nullptr, FALSE), nullptr);
}
