// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The circuit on a screen of more pixels than 96 dpi gives, on either backend: drawn at the
// screen's resolution, not enlarged from the 96 dpi drawing. Each backend's form_scaling_test
// registers the cases of this list, on its own screen (twice the pixels on Qt, 144 dpi on Win32).

#include "backend_harness.h"
#include "expected_layout.h"
#include "expected_variant.h"

#include <concepts>
#include <cstdint>

#define FORM_SCALING_CASES(CASE)                                                                   \
    CASE(CircuitIsTheOneXPictureAtEverySolidPixel)                                                 \
    CASE(WiresStaySharp)

// The picture as the window draws it on the screen and as it is drawn at 96 dpi, its pixels as
// 0xRRGGBB; ToDevice gives the screen's pixel where a 96 dpi pixel begins.
// LettersAnewAtEachSize: the lettering is laid out anew at each size, so that its box's pixels
// need not be the 96 dpi ones enlarged.
template <class P>
concept ScaledPicture = requires(const P& picture, int x, int y)
{
    {
        picture.At(x, y)
        } -> std::same_as<std::uint32_t>;
    {
        picture.OneXAt(x, y)
        } -> std::same_as<std::uint32_t>;
    {
        picture.ToDevice(x)
        } -> std::same_as<int>;
    {
        P::LettersAnewAtEachSize
        } -> std::convertible_to<bool>;
};

namespace form_scaling {

inline bool InBox(const Box& box, int x, int y)
{
    return x >= box.Left && x <= box.Right && y >= box.Top && y <= box.Bottom;
}

// Whether a pixel lies in the lettering: a name's box or a gate's symbol.
inline bool Lettered(int x, int y)
{
    for (const NameTag& name : BuiltVariant.Picture.Names)
        if (InBox(name.Place, x, y))
            return true;
    for (const Gate& gate : BuiltVariant.Picture.Gates)
        if (InBox({gate.Body.Left + 4, gate.Body.Top + 4, gate.Body.Left + 30, gate.Body.Top + 34},
                  x, y))
            return true;
    return false;
}

// Every pixel of the 96 dpi drawing whose 3 x 3 neighbourhood is one colour (away from every
// edge, so that its block of the screen's pixels must be that colour however the edges fall)
// reappears as its whole block on the screen.
template <ScaledPicture P> void CircuitIsTheOneXPictureAtEverySolidPixel(const P& picture)
{
    const int width = 359, height = ExpectedLayout("")[Image1].Height;
    int solid = 0, mismatches = 0;
    for (int y = 1; y + 1 < height; ++y)
        for (int x = 1; x + 1 < width; ++x) {
            const std::uint32_t colour = picture.OneXAt(x, y);
            bool same = true;
            for (int dy = -1; dy <= 1 && same; ++dy)
                for (int dx = -1; dx <= 1 && same; ++dx)
                    same = picture.OneXAt(x + dx, y + dy) == colour;
            if (!same)
                continue;
            ++solid;
            if (P::LettersAnewAtEachSize && Lettered(x, y))
                continue;
            for (int deviceY = picture.ToDevice(y); deviceY < picture.ToDevice(y + 1); ++deviceY)
                for (int deviceX = picture.ToDevice(x); deviceX < picture.ToDevice(x + 1);
                     ++deviceX)
                    mismatches += picture.At(deviceX, deviceY) != colour;
        }
    SHARED_EXPECT(solid > 50'000);
    SHARED_EXPECT_EQ(mismatches, 0);
}

// A wire's two rows are the screen's rows they cover, of pure black between pure silver: no
// blur.
template <ScaledPicture P> void WiresStaySharp(const P& picture)
{
    for (const Wire& wire : BuiltVariant.Picture.Wires) {
        const int x = picture.ToDevice(wire.FromX + 3);
        const int top = picture.ToDevice(wire.FromY);
        const int bottom = picture.ToDevice(wire.FromY + 2);
        SHARED_EXPECT(bottom - top >= 3);
        SHARED_EXPECT_EQ(picture.At(x, top - 1), 0xC0C0C0u);
        for (int y = top; y < bottom; ++y)
            SHARED_EXPECT_EQ(picture.At(x, y), 0x000000u);
        SHARED_EXPECT_EQ(picture.At(x, bottom), 0xC0C0C0u);
    }
}

} // namespace form_scaling
