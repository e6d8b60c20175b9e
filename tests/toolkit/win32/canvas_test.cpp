// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32_canvas.h"
#include "win32_fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

constexpr Color white{255, 255, 255};
constexpr Color black{0, 0, 0};
constexpr Color navy{0, 0, 128};

// The box of the pixels that are not the background.
Rect InkBounds(const Bitmap& image, std::uint32_t background)
{
    // The bounds start outside the image, so the first inked pixel sets all four. An image without
    // ink gives a negative size, for example -60 by -60 from one of 60 by 60, so it cannot pass
    // for a small box.
    int left = image.Width(), top = image.Height(), right = -1, bottom = -1;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.Pixel(x, y) != background) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    return {left, top, right - left + 1, bottom - top + 1};
}

} // namespace

// Every test gets its own bitmap, filled with white because the checks take white as the
// background.
class CanvasTest : public testing::Test {
protected:
    void SetUp() override { image.Fill({0, 0, 60, 60}, white); }

    Bitmap image{60, 60};
    // Declared after the bitmap whose device context it draws on, so it is built later and
    // destroyed earlier. At 96 dpi one unit is one pixel.
    GdiCanvas canvas{image.Dc(), 96};
};

TEST_F(CanvasTest, FillRectCoversItsBoxExactly)
{
    // The right and bottom edges are not part of the box: x runs from 3 to 7 and y from 4 to 9.
    canvas.FillRect({3, 4, 5, 6}, {255, 0, 0});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(image.Pixel(x, y),
                      x >= 3 && x < 8 && y >= 4 && y < 10 ? 0xFF0000u : 0xFFFFFFu)
                << x << "," << y;
}

// No pixel of the ellipse is smoothed, it reaches each edge of its box in the middle and leaves
// the corners, and it is the same mirrored either way.
TEST_F(CanvasTest, FillEllipseFillsItsBoxUnsmoothed)
{
    // The box covers x 10 to 23 and y 20 to 33. A column and its mirror image add up to 33 and a
    // row and its mirror to 53, which gives the 33 - x and 53 - y below.
    const Rect box{10, 20, 14, 14};
    canvas.FillEllipse(box, black);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            colours.insert(image.Pixel(x, y));
            const bool inside = x >= 10 && x < 24 && y >= 20 && y < 34;
            const std::uint32_t pixel = image.Pixel(x, y);
            ASSERT_TRUE(inside || pixel == 0xFFFFFF) << x << "," << y;
            ASSERT_TRUE(!inside ||
                        (pixel == image.Pixel(33 - x, y) && pixel == image.Pixel(x, 53 - y)))
                << x << "," << y;
        }
    EXPECT_EQ(colours, (std::set<std::uint32_t>{0x000000, 0xFFFFFF}));
    // A side of 14 pixels has two middle ones, 16 and 17 across and 26 and 27 down. The points are
    // one near the middle of each edge, and the centre.
    for (const auto& [x, y] : {std::pair(10, 26), std::pair(23, 27), std::pair(16, 20),
                               std::pair(17, 33), std::pair(16, 26)})
        EXPECT_EQ(image.Pixel(x, y), 0u) << x << "," << y;
    for (const auto& [x, y] :
         {std::pair(10, 20), std::pair(23, 20), std::pair(10, 33), std::pair(23, 33)})
        EXPECT_EQ(image.Pixel(x, y), 0xFFFFFFu) << x << "," << y;
}

// The ink a text is said to cover is where writing it from a baseline puts its ink.
TEST_F(CanvasTest, TextInkIsWhereDrawTextInks)
{
    const FontSpec lettering{
        .Face = "Times New Roman", .PixelSize = 20, .Italic = true, .Hints = Hinting::None};
    for (const char* text : {"&", "1", "X1"}) {
        // The text before must be wiped off, or the box found would cover both.
        image.Fill({0, 0, 60, 60}, white);
        // The box is measured from the start of the baseline, so the drawing position, 10 and 40,
        // is added before comparing. Top is negative for ink above the baseline. The next two
        // checks keep an empty box from passing.
        const Rect ink = canvas.TextInk(lettering, text);
        EXPECT_GT(ink.Width, 3) << text;
        EXPECT_GT(ink.Height, 8) << text;
        canvas.DrawText({10, 40}, lettering, navy, text);
        const Rect drawn = InkBounds(image, 0xFFFFFF);
        EXPECT_LE(std::abs(drawn.Left - (10 + ink.Left)), 1) << text;
        EXPECT_LE(std::abs(drawn.Top - (40 + ink.Top)), 1) << text;
        EXPECT_LE(std::abs(drawn.Width - ink.Width), 2) << text;
        EXPECT_LE(std::abs(drawn.Height - ink.Height), 2) << text;
    }
}

TEST_F(CanvasTest, DrawTextCentredCentresTheText)
{
    const FontSpec lettering{
        .Face = "Times New Roman", .PixelSize = 16, .Italic = true, .Hints = Hinting::None};
    const Rect box{10, 10, 40, 30};
    canvas.DrawTextCentred(box, lettering, navy, "G1");
    const Rect ink = InkBounds(image, 0xFFFFFF);
    // The centre of the box is at 30, 25. Some leeway is needed because the ink of slanted letters
    // does not fill the text's width and line height evenly.
    EXPECT_LE(std::abs((ink.Left + ink.Width / 2) - (box.Left + box.Width / 2)), 2);
    EXPECT_LE(std::abs((ink.Top + ink.Height / 2) - (box.Top + box.Height / 2)), 3);
    EXPECT_GE(ink.Left, box.Left);
    EXPECT_LE(ink.Left + ink.Width, box.Left + box.Width);
}

// At 144 dpi each edge lands on its place times 1.5, rounded, so that boxes that meet at 96 dpi
// still meet.
TEST_F(CanvasTest, EdgesLandOnTheirScaledPlaces)
{
    GdiCanvas scaled(image.Dc(), 144);
    // The edges at x 1 and 3 become 1.5 and 4.5, rounded to 2 and 5, so red takes columns 2 to 4.
    // Blue runs from 5 to 6 and takes column 5 alone. Scaling its width of 1 by itself would round
    // to 2 and spill into column 6.
    scaled.FillRect({1, 1, 2, 1}, {255, 0, 0});
    scaled.FillRect({3, 1, 1, 1}, {0, 0, 255});
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(image.Pixel(x, 2), x < 2   ? 0xFFFFFFu
                                     : x < 5 ? 0xFF0000u
                                     : x < 6 ? 0x0000FFu
                                             : 0xFFFFFFu)
            << x;
    // The top edge goes from 1 to 2 and the bottom from 2 to 3, so row 2 is the only one filled
    // and its neighbours stay white.
    EXPECT_EQ(image.Pixel(2, 1), 0xFFFFFFu);
    EXPECT_EQ(image.Pixel(2, 3), 0xFFFFFFu);
}
