// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What each variant must be, written out independently of variants/ so that the tests catch a
// slip in the data: the test binary built for variant N compares BuiltVariant with entry N.

#include "variant.h"

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

// A point inside a gate's body, clear of its symbol, where the gate's fill shows.
struct GateInside {
    const char* What;
    int X, Y; // in the picture's own pixels
    GateKind Kind;
};

struct ExpectedVariant {
    int Number;
    std::string_view WindowCaption;
    std::string_view VariantLabel;
    std::string_view ColorName;
    Rgb Color;
    std::string_view TruthTable;
    int PictureHeight;
    // The circuit's function, from the inputs X1..X4.
    std::function<bool(bool, bool, bool, bool)> Function;
    int RightWhenAlways0, RightWhenAlways1;
    // What a screen reader reads out for the picture.
    std::string_view CircuitDescription;
    // Inside G3, G4 and the output gate, whose kinds differ between the variants.
    std::array<GateInside, 3> GateInsides;
};

inline const ExpectedVariant& ExpectedFor(int number)
{
    static const ExpectedVariant variants[] = {
        {1,
         "Логические Элементы - Вариант 1",
         "1-й вариант",
         "clTeal",
         {0, 128, 128},
         "1011101100001011",
         271,
         [](bool x1, bool x2, bool x3, bool x4) { return (!x1 || x2) && (x3 || !x4); },
         7,
         9,
         "Схема из пяти элементов: G1 = НЕ X1; G2 = НЕ X4; G3 = ИЛИ (G1, X2); G4 = ИЛИ (X3, G2); "
         "Y = И (G3, G4)",
         {{{"G3, OR", 174, 126, GateKind::Or},
           {"G4, OR", 173, 197, GateKind::Or},
           {"the output gate, AND", 276, 159, GateKind::And}}}},
        {2,
         "Логические Элементы - Вариант 2",
         "2-й вариант",
         "clYellow",
         {255, 255, 0},
         "0010111100100010",
         272,
         [](bool x1, bool x2, bool x3, bool x4) { return (!x1 && x2) || (x3 && !x4); },
         9,
         7,
         "Схема из пяти элементов: G1 = НЕ X1; G2 = НЕ X4; G3 = И (G1, X2); G4 = И (X3, G2); "
         "Y = ИЛИ (G3, G4)",
         {{{"G3, AND", 178, 126, GateKind::And},
           {"G4, AND", 176, 200, GateKind::And},
           {"the output gate, OR", 280, 159, GateKind::Or}}}},
        {3,
         "Логические Элементы - Вариант 3",
         "3-й вариант",
         "clGreen",
         {0, 128, 0},
         "0000101100000000",
         269,
         [](bool x1, bool x2, bool x3, bool x4) { return (!x1 && x2) && (x3 || !x4); },
         13,
         3,
         "Схема из пяти элементов: G1 = НЕ X1; G2 = НЕ X4; G3 = И (G1, X2); G4 = ИЛИ (X3, G2); "
         "Y = И (G3, G4)",
         {{{"G3, AND", 178, 125, GateKind::And},
           {"G4, OR", 181, 200, GateKind::Or},
           {"the output gate, AND", 279, 159, GateKind::And}}}},
    };
    for (const ExpectedVariant& variant : variants)
        if (variant.Number == number)
            return variant;
    throw std::out_of_range("tests/common/expected_variant.h has no row for variant " +
                            std::to_string(number));
}

inline const ExpectedVariant& Expected()
{
    return ExpectedFor(BuiltVariant.Number);
}
