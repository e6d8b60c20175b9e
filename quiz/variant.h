// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The constant data that sets one variant of the drill apart from the others: its texts, its
// colour, its truth table and its circuit. Plain aggregates, fixed when a program is built; the
// drawing of the circuit lives with the window, which reads this geometry and nothing else.

#include <array>
#include <cstdint>
#include <string_view>

struct Rgb {
    std::uint8_t Red, Green, Blue;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

struct NamedColor {
    std::string_view Name; // the colour's platform name, such as "clTeal"
    Rgb Value;
};

enum class GateKind { Not, Or, And };

// A rectangle of the picture, its bounds inclusive, in pixels from the top-left corner.
struct Box {
    int Left, Top, Right, Bottom;
    constexpr int Width() const { return Right - Left + 1; }
    constexpr int Height() const { return Bottom - Top + 1; }
};

// The five gates are wired the same way in every variant; only the kinds of G3, G4 and the
// output gate differ. Inputs are named upper first, as drawn.
enum class Signal { X1, X2, X3, X4, G1, G2, G3, G4 };

struct Gate {
    std::string_view Name;
    GateKind Kind;
    Signal Upper, Lower; // an inverter reads Upper alone
    Box Body;
};

// A wire 2 pixels thick from column FromX to column ToX: a horizontal run at FromY and, when ToY
// differs, a vertical run whose left column is BendX and a second horizontal run at ToY. Each y
// is the upper of the wire's two rows.
struct Wire {
    int FromX, FromY, BendX, ToY, ToX;
};

// A name written on a white box: an input name or the output's "Y".
struct NameTag {
    std::string_view Text;
    Box Place;
    Rgb Ink;
    int PixelHeight;
};

struct CircuitPicture {
    int Width, Height;
    std::array<Gate, 5> Gates;           // G1, G2, G3, G4 and the output gate, in this order
    std::array<Box, 2> InversionCircles; // on G1 and G2
    std::array<NameTag, 5> Names;
    std::array<Wire, 9> Wires;
};

struct TestVariant {
    int Number;
    std::string_view WindowCaption;
    std::string_view VariantLabel;
    NamedColor FormColor;
    std::string_view TruthTable; // 16 characters "0" or "1", row 0 first
    CircuitPicture Picture;
};

// The one variant this program was built for; each program links exactly one definition.
extern const TestVariant BuiltVariant;
