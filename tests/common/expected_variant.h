#pragma once

// What each variant must be, written out independently of variants/ so that the tests catch a
// slip in the data: the test binary built for variant N compares BuiltVariant with entry N.

#include "variant.h"

#include <functional>
#include <string_view>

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
         9},
        {2,
         "Логические Элементы - Вариант 2",
         "2-й вариант",
         "clYellow",
         {255, 255, 0},
         "0010111100100010",
         272,
         [](bool x1, bool x2, bool x3, bool x4) { return (!x1 && x2) || (x3 && !x4); },
         9,
         7},
        {3,
         "Логические Элементы - Вариант 3",
         "3-й вариант",
         "clGreen",
         {0, 128, 0},
         "0000101100000000",
         269,
         [](bool x1, bool x2, bool x3, bool x4) { return (!x1 && x2) && (x3 || !x4); },
         13,
         3},
    };
    return variants[number - 1];
}

inline const ExpectedVariant& Expected()
{
    return ExpectedFor(BuiltVariant.Number);
}
