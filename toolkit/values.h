// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The plain values the toolkit's face speaks in: colours, places, sizes, boxes and fonts. Texts
// are UTF-8 std::strings.

#include <cstdint>
#include <string>

struct Color {
    std::uint8_t Red = 0, Green = 0, Blue = 0;
    friend constexpr bool operator==(Color, Color) = default;
};

struct Point {
    int X = 0, Y = 0;
    friend constexpr bool operator==(Point, Point) = default;
};

struct Size {
    int Width = 0, Height = 0;
    friend constexpr bool operator==(Size, Size) = default;
};

// A box of pixels from its top-left corner.
struct Rect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
    // The box shrunk by the same margin on every side.
    constexpr Rect Inset(int margin) const
    {
        return {Left + margin, Top + margin, Width - 2 * margin, Height - 2 * margin};
    }
};

// How a font's outlines are fitted to the pixel grid: fully, crisp as a bitmap face, or not at
// all, true to the outlines' shapes.
enum class Hinting { Full, None };

// A font by its face's name, as the window asks for it; a backend whose desktop lacks the face
// letters it in a stand-in of the same kind.
struct FontSpec {
    std::string Face;
    int PixelSize = 0;
    bool Bold = false;
    bool Italic = false;
    Hinting Hints = Hinting::Full;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// The height of a face's capital letters and digits, as a share of its pixel size, in the face
// that letters it on this desktop.
double CapitalsPerEm(const std::string& face);

// One square image of an icon: Size x Size premultiplied ARGB words, row by row.
struct IconImage {
    int Size;
    const std::uint32_t* Argb;
};

enum class Language { Russian };
