// SPDX-License-Identifier: GPL-3.0-or-later
#include "expected_layout.h"
#include "form1.h"
#include "inversion_circle.h"
#include "win32/native.h"
#include "win32_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t silver = 0xC0C0C0;

std::uint32_t FillOf(GateKind kind)
{
    switch (kind) {
    case GateKind::Not: return 0xFFFF00;
    case GateKind::Or: return 0x00FFFF;
    case GateKind::And: return 0x00FF00;
    }
    return 0;
}

int Distance(std::uint32_t a, std::uint32_t b)
{
    int sum = 0;
    for (int shift : {16, 8, 0})
        sum += std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF));
    return sum;
}

// Lettering ink: anything clearly closer to the ink colour than to the background it stands on.
bool IsInk(std::uint32_t pixel, std::uint32_t ink, std::uint32_t background)
{
    return Distance(pixel, ink) < Distance(pixel, background) / 2;
}

struct Bounds {
    int Left = 1 << 20, Top = 1 << 20, Right = -1, Bottom = -1;
    bool Empty() const { return Right < Left; }
    int Width() const { return Right - Left + 1; }
    int Height() const { return Bottom - Top + 1; }
};

Bounds InkBounds(const Bitmap& image, int left, int top, int right, int bottom, std::uint32_t ink,
                 std::uint32_t background)
{
    Bounds bounds;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (IsInk(image.Pixel(x, y), ink, background)) {
                bounds.Left = std::min(bounds.Left, x);
                bounds.Top = std::min(bounds.Top, y);
                bounds.Right = std::max(bounds.Right, x);
                bounds.Bottom = std::max(bounds.Bottom, y);
            }
    return bounds;
}

} // namespace

// The circuit as the picture control draws it at 96 dpi, read back from the bitmap it is drawn
// into before it goes on the screen: the picture's pixels are the control's.
class CircuitPictureTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        form = new TForm1;
        picture = new Bitmap(area.Width, area.Height);
        Window(form->Image1)->Render(*picture);
    }
    static void TearDownTestSuite()
    {
        delete picture;
        delete form;
    }

    static std::uint32_t At(int x, int y) { return picture->Pixel(x, y); }

    static inline const ExpectedControl area = ExpectedLayout("")[Image1];
    static inline TForm1* form = nullptr;
    static inline Bitmap* picture = nullptr;
    const CircuitPicture& circuit = BuiltVariant.Picture;
};

// The circuit occupies x 14..345 and y 44..223; around it the picture is silver over its 359
// columns and the rows the control shows; the two columns the picture leaves show the window.
TEST_F(CircuitPictureTest, CircuitStaysInsideItsArea)
{
    const std::uint32_t window =
        Expected().Color.Red << 16 | Expected().Color.Green << 8 | Expected().Color.Blue;
    for (int y = 0; y < area.Height; ++y)
        for (int x = 0; x < area.Width; ++x) {
            const bool occupied = x >= 14 && x <= 345 && y >= 44 && y <= 223;
            const std::uint32_t expected = x >= 359 ? window : silver;
            ASSERT_TRUE((x < 359 && occupied) || At(x, y) == expected) << x << "," << y;
        }
}

TEST_F(CircuitPictureTest, GatesHaveBlackBordersAndTheirKindsFill)
{
    for (const Gate& gate : circuit.Gates) {
        SCOPED_TRACE(std::string(gate.Name));
        const Box& body = gate.Body;
        for (int inset = 0; inset < 4; ++inset) {
            // The inverters' circles sit on their right borders: the left, top and bottom.
            for (int x = body.Left + inset; x <= body.Right - inset - 10; ++x) {
                ASSERT_EQ(At(x, body.Top + inset), black) << x;
                ASSERT_EQ(At(x, body.Bottom - inset), black) << x;
            }
            for (int y = body.Top + inset; y <= body.Bottom - inset; ++y)
                ASSERT_EQ(At(body.Left + inset, y), black) << y;
        }
        for (const auto& [x, y] :
             {std::pair(body.Left + 4, body.Bottom - 4), std::pair(body.Right - 4, body.Bottom - 4),
              std::pair(body.Left + 4, body.Top + 4)})
            EXPECT_EQ(At(x, y), FillOf(gate.Kind));
        EXPECT_NE(At(body.Left - 1, body.Top), FillOf(gate.Kind));
    }
}

// The symbol's ink starts 11 pixels in from the gate's left edge and 12 down from its top: "1"
// about 9 x 13, "&" about 15 x 14, give or take the face the system letters it in.
TEST_F(CircuitPictureTest, GateSymbolsStandInTheUpperLeft)
{
    for (const Gate& gate : circuit.Gates) {
        SCOPED_TRACE(std::string(gate.Name));
        const Bounds ink =
            InkBounds(*picture, gate.Body.Left + 4, gate.Body.Top + 4, gate.Body.Left + 29,
                      gate.Body.Top + 33, 0x000080, FillOf(gate.Kind));
        ASSERT_FALSE(ink.Empty());
        const bool ampersand = gate.Kind == GateKind::And;
        EXPECT_NEAR(ink.Left - gate.Body.Left, 11, 1);
        EXPECT_NEAR(ink.Top - gate.Body.Top, 12, 1);
        EXPECT_NEAR(ink.Width(), ampersand ? 15 : 9, 4);
        EXPECT_NEAR(ink.Height(), ampersand ? 14 : 13, 2);
    }
}

// Every pixel of the circle's box: the ring and its centre as high as they are wide, centred on
// the box.
TEST_F(CircuitPictureTest, InvertersHaveARingAroundAWhiteCentre)
{
    for (const Box& circle : circuit.InversionCircles) {
        ASSERT_EQ(circle.Height(), static_cast<int>(InversionCircleRows.size()));
        for (int row = 0; row < circle.Height(); ++row)
            for (int column = 0; column < circle.Width(); ++column) {
                const std::uint32_t pixel = At(circle.Left + column, circle.Top + row);
                const char expected = InversionCircleRows[row][column];
                EXPECT_TRUE((pixel == black) == (expected == '#') &&
                            (pixel == white) == (expected == 'o'))
                    << circle.Left + column << "," << circle.Top + row << " is " << std::hex
                    << pixel;
            }
    }
}

// Each wire is black on its two rows (two columns where it bends) and silver beside them.
TEST_F(CircuitPictureTest, WiresAreTwoPixelsThickAlongTheirRoutes)
{
    for (const Wire& wire : circuit.Wires) {
        const bool bends = wire.FromY != wire.ToY;
        const int firstEnd = bends ? wire.BendX + 1 : wire.ToX;
        for (int x = wire.FromX; x <= firstEnd; ++x) {
            ASSERT_EQ(At(x, wire.FromY), black) << x;
            ASSERT_EQ(At(x, wire.FromY + 1), black) << x;
        }
        const int clear = bends ? (wire.FromX + wire.BendX) / 2 : (wire.FromX + wire.ToX) / 2;
        EXPECT_EQ(At(clear, wire.FromY - 1), silver);
        EXPECT_EQ(At(clear, wire.FromY + 2), silver);
        if (!bends)
            continue;
        for (int y = std::min(wire.FromY, wire.ToY); y <= std::max(wire.FromY, wire.ToY) + 1; ++y) {
            ASSERT_EQ(At(wire.BendX, y), black) << y;
            ASSERT_EQ(At(wire.BendX + 1, y), black) << y;
        }
        const int midY = (wire.FromY + wire.ToY) / 2;
        EXPECT_EQ(At(wire.BendX - 1, midY), silver);
        EXPECT_EQ(At(wire.BendX + 2, midY), silver);
        for (int x = wire.BendX; x <= wire.ToX; ++x) {
            ASSERT_EQ(At(x, wire.ToY), black) << x;
            ASSERT_EQ(At(x, wire.ToY + 1), black) << x;
        }
    }
}

TEST_F(CircuitPictureTest, NamesStandOnWhiteBoxes)
{
    for (const NameTag& name : circuit.Names) {
        SCOPED_TRACE(std::string(name.Text));
        const Box& box = name.Place;
        for (const auto& [x, y] :
             {std::pair(box.Left, box.Top), std::pair(box.Right, box.Top),
              std::pair(box.Left, box.Bottom), std::pair(box.Right, box.Bottom)})
            EXPECT_EQ(At(x, y), white);
        EXPECT_EQ(At(box.Left - 1, box.Top), silver);
        const std::uint32_t ink = name.Ink.Red << 16 | name.Ink.Green << 8 | name.Ink.Blue;
        const Bounds letters =
            InkBounds(*picture, box.Left, box.Top, box.Right, box.Bottom, ink, white);
        ASSERT_FALSE(letters.Empty());
        EXPECT_NEAR(letters.Height(), name.PixelHeight, 2);
    }
}
