// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window icon's pixels, drawn by RenderGateIcon when the program is built and compiled in,
// so that no start of the program draws them again.

#include <cstdint>
#include <span>

struct IconPixels {
    int Size;                  // square, Size x Size
    const std::uint32_t* Argb; // premultiplied ARGB words, row by row
};

std::span<const IconPixels> GateIconPixels();
