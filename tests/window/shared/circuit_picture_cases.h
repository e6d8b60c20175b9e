// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The circuit as the picture control draws it at 96 dpi, on either backend, pixel by pixel at
// the places the variant's picture gives. Each backend's circuit_picture_test registers the cases
// of this list.

#include "backend_harness.h"
#include "expected_layout.h"
#include "expected_variant.h"
#include "inversion_circle.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <string>

#define CIRCUIT_PICTURE_CASES(CASE)                                                                \
    CASE(CircuitStaysInsideItsArea)                                                                \
    CASE(GatesHaveBlackBordersAndTheirKindsFill)                                                   \
    CASE(GateSymbolsStandInTheUpperLeft)                                                           \
    CASE(InvertersHaveARingAroundAWhiteCentre)                                                     \
    CASE(WiresAreTwoPixelsThickAlongTheirRoutes)                                                   \
    CASE(NamesStandOnWhiteBoxes)

// The picture as the backend draws it: its size, and its pixels as 0xRRGGBB. Where the picture
// stands in its control, the control's width (361) may show the window beside its 359 columns.
template <class P>
concept DrawnPicture = requires(const P& picture, int x, int y)
{
    {
        picture.Width()
        } -> std::same_as<int>;
    {
        picture.Height()
        } -> std::same_as<int>;
    {
        picture.At(x, y)
        } -> std::same_as<std::uint32_t>;
};

namespace circuit_picture {

constexpr std::uint32_t black = Packed(layout_colours::Black);
constexpr std::uint32_t white = Packed(layout_colours::White);
constexpr std::uint32_t silver = Packed(layout_colours::Silver);
constexpr std::uint32_t navy = Packed(layout_colours::Navy);
constexpr int pictureWidth = 359;

constexpr std::uint32_t FillOf(GateKind kind)
{
    return Packed(layout_colours::GateFill(kind));
}

inline std::string Where(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

// Lettering ink: anything clearly closer to the ink colour than to the background it stands on.
inline bool IsInk(std::uint32_t pixel, std::uint32_t ink, std::uint32_t background)
{
    auto distance = [](std::uint32_t a, std::uint32_t b) {
        int sum = 0;
        for (int shift : {16, 8, 0})
            sum += std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF));
        return sum;
    };
    return distance(pixel, ink) < distance(pixel, background) / 2;
}

struct Bounds {
    int Left = 1 << 20, Top = 1 << 20, Right = -1, Bottom = -1;
    bool Empty() const { return Right < Left; }
    int Width() const { return Right - Left + 1; }
    int Height() const { return Bottom - Top + 1; }
};

template <DrawnPicture P>
Bounds InkBounds(const P& picture, const Box& area, std::uint32_t ink, std::uint32_t background)
{
    Bounds bounds;
    for (int y = area.Top; y <= area.Bottom; ++y)
        for (int x = area.Left; x <= area.Right; ++x)
            if (IsInk(picture.At(x, y), ink, background)) {
                bounds.Left = std::min(bounds.Left, x);
                bounds.Top = std::min(bounds.Top, y);
                bounds.Right = std::max(bounds.Right, x);
                bounds.Bottom = std::max(bounds.Bottom, y);
            }
    return bounds;
}

// The circuit occupies x 14..345 and y 44..223; around it the picture is silver over its 359
// columns and all its rows, those the control cuts off included; columns the picture leaves in
// its control show the window.
template <DrawnPicture P> void CircuitStaysInsideItsArea(const P& picture)
{
    std::string stray;
    for (int y = 0; y < picture.Height() && stray.empty(); ++y)
        for (int x = 0; x < picture.Width() && stray.empty(); ++x) {
            const bool occupied = x >= 14 && x <= 345 && y >= 44 && y <= 223;
            const std::uint32_t expected = x >= pictureWidth ? Packed(Expected().Color) : silver;
            if (!(x < pictureWidth && occupied) && picture.At(x, y) != expected)
                stray = Where(x, y);
        }
    SHARED_EXPECT_EQ(stray, "");
}

template <DrawnPicture P> void GatesHaveBlackBordersAndTheirKindsFill(const P& picture)
{
    for (const Gate& gate : BuiltVariant.Picture.Gates) {
        const Box& body = gate.Body;
        std::string grey;
        for (int inset = 0; inset < 4; ++inset) {
            // The inverters' circles sit on their right borders: the left, top and bottom.
            for (int x = body.Left + inset; x <= body.Right - inset - 10; ++x) {
                if (picture.At(x, body.Top + inset) != black)
                    grey += " " + Where(x, body.Top + inset);
                if (picture.At(x, body.Bottom - inset) != black)
                    grey += " " + Where(x, body.Bottom - inset);
            }
            for (int y = body.Top + inset; y <= body.Bottom - inset; ++y)
                if (picture.At(body.Left + inset, y) != black)
                    grey += " " + Where(body.Left + inset, y);
        }
        SHARED_EXPECT_EQ(std::string(gate.Name) + grey, std::string(gate.Name));
        SHARED_EXPECT_EQ(picture.At(body.Left + 4, body.Bottom - 4), FillOf(gate.Kind));
        SHARED_EXPECT_EQ(picture.At(body.Right - 4, body.Bottom - 4), FillOf(gate.Kind));
        SHARED_EXPECT_EQ(picture.At(body.Left + 4, body.Top + 4), FillOf(gate.Kind));
        SHARED_EXPECT(picture.At(body.Left - 1, body.Top) != FillOf(gate.Kind));
    }
}

// The symbol's ink starts 11 pixels in from the gate's left edge and 12 down from its top: "1"
// 9 x 13, "&" 15 x 14, give or take a pixel or three of the face the system letters it in.
template <DrawnPicture P> void GateSymbolsStandInTheUpperLeft(const P& picture)
{
    for (const Gate& gate : BuiltVariant.Picture.Gates) {
        // The upper-left part of the body, clear of an inverter's circle.
        const Bounds ink = InkBounds(
            picture,
            {gate.Body.Left + 4, gate.Body.Top + 4, gate.Body.Left + 29, gate.Body.Top + 33}, navy,
            FillOf(gate.Kind));
        SHARED_ASSERT(!ink.Empty());
        const bool ampersand = gate.Kind == GateKind::And;
        SHARED_EXPECT(std::abs(ink.Left - gate.Body.Left - 11) <= 1);
        SHARED_EXPECT(std::abs(ink.Top - gate.Body.Top - 12) <= 1);
        SHARED_EXPECT(std::abs(ink.Width() - (ampersand ? 15 : 9)) <= 3);
        SHARED_EXPECT(std::abs(ink.Height() - (ampersand ? 14 : 13)) <= 2);
    }
}

// Every pixel of the circle's box: the ring and its centre as high as they are wide, centred on
// the box.
template <DrawnPicture P> void InvertersHaveARingAroundAWhiteCentre(const P& picture)
{
    for (const Box& circle : BuiltVariant.Picture.InversionCircles) {
        SHARED_ASSERT_EQ(circle.Height(), int(InversionCircleRows.size()));
        std::string wrong;
        for (int row = 0; row < circle.Height(); ++row)
            for (int column = 0; column < circle.Width(); ++column) {
                const std::uint32_t pixel = picture.At(circle.Left + column, circle.Top + row);
                const char expected = InversionCircleRows[row][column];
                if ((pixel == black) != (expected == '#') || (pixel == white) != (expected == 'o'))
                    wrong += " " + Where(circle.Left + column, circle.Top + row);
            }
        SHARED_EXPECT_EQ(wrong, "");
    }
}

// Each wire is black on its two rows (two columns where it bends) and silver beside them.
template <DrawnPicture P> void WiresAreTwoPixelsThickAlongTheirRoutes(const P& picture)
{
    for (const Wire& wire : BuiltVariant.Picture.Wires) {
        const bool bends = wire.FromY != wire.ToY;
        const int firstEnd = bends ? wire.BendX + 1 : wire.ToX;
        for (int x = wire.FromX; x <= firstEnd; ++x) {
            SHARED_ASSERT_EQ(picture.At(x, wire.FromY), black);
            SHARED_ASSERT_EQ(picture.At(x, wire.FromY + 1), black);
        }
        const int clear = bends ? (wire.FromX + wire.BendX) / 2 : (wire.FromX + wire.ToX) / 2;
        SHARED_EXPECT_EQ(picture.At(clear, wire.FromY - 1), silver);
        SHARED_EXPECT_EQ(picture.At(clear, wire.FromY + 2), silver);
        if (!bends)
            continue;
        for (int y = std::min(wire.FromY, wire.ToY); y <= std::max(wire.FromY, wire.ToY) + 1; ++y) {
            SHARED_ASSERT_EQ(picture.At(wire.BendX, y), black);
            SHARED_ASSERT_EQ(picture.At(wire.BendX + 1, y), black);
        }
        const int midY = (wire.FromY + wire.ToY) / 2;
        SHARED_EXPECT_EQ(picture.At(wire.BendX - 1, midY), silver);
        SHARED_EXPECT_EQ(picture.At(wire.BendX + 2, midY), silver);
        for (int x = wire.BendX; x <= wire.ToX; ++x) {
            SHARED_ASSERT_EQ(picture.At(x, wire.ToY), black);
            SHARED_ASSERT_EQ(picture.At(x, wire.ToY + 1), black);
        }
    }
}

template <DrawnPicture P> void NamesStandOnWhiteBoxes(const P& picture)
{
    for (const NameTag& name : BuiltVariant.Picture.Names) {
        const Box& box = name.Place;
        SHARED_EXPECT_EQ(picture.At(box.Left, box.Top), white);
        SHARED_EXPECT_EQ(picture.At(box.Right, box.Top), white);
        SHARED_EXPECT_EQ(picture.At(box.Left, box.Bottom), white);
        SHARED_EXPECT_EQ(picture.At(box.Right, box.Bottom), white);
        SHARED_EXPECT_EQ(picture.At(box.Left - 1, box.Top), silver);
        const Bounds letters = InkBounds(picture, box, Packed(name.Ink), white);
        SHARED_ASSERT(!letters.Empty());
        SHARED_EXPECT(std::abs(letters.Height() - name.PixelHeight) <= 2);
    }
}

} // namespace circuit_picture
