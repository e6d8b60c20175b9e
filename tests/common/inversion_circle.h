// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An inversion circle as every backend draws it, row by row over its 14 x 14 box: a black ring
// ('#') 4 pixels thick at its widest, around a white centre ('o') 6 pixels across and as high,
// both centred on the box. What lies outside the ring (' ') is the gate's fill, the silver
// background or a wire's end, never black or white: the gate's black border lies under the ring.

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 14> InversionCircleRows{
    "    ######    ", //
    "   ########   ", //
    "  ##########  ", //
    " ############ ", //
    "#####oooo#####", //
    "####oooooo####", //
    "####oooooo####", //
    "####oooooo####", //
    "####oooooo####", //
    "#####oooo#####", //
    " ############ ", //
    "  ##########  ", //
    "   ########   ", //
    "    ######    ", //
};
