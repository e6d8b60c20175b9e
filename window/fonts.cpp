// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <cmath>

// Builds the window's font specifications: the sans size is taken as given, the serif size is
// worked out from the capital height.
FontSpec SansFont(int pixelSize, bool bold, bool italic)
{
    return {.Face = SansFace,
            .PixelSize = pixelSize,
            .Bold = bold,
            .Italic = italic,
            .Hints = Hinting::Full};
}

FontSpec LetteringFont(int capitalHeight)
{
    // Rounds to the nearest whole pixel, where a plain cast would cut down.
    return {.Face = SerifFace,
            .PixelSize = static_cast<int>(std::lround(capitalHeight / CapitalsPerEm(SerifFace))),
            .Italic = true,
            .Hints = Hinting::None};
}
