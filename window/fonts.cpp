// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <cmath>

QFont SansFont(int pixelSize, bool bold, bool italic)
{
    QFont font(SansFace);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferFullHinting);
    // Fixed captions in Latin and Cyrillic come out the same unshaped, and shaping them costs
    // every start; the edit boxes ask for shaping again (toolkit).
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont LetteringFont(int capitalHeight)
{
    QFont font(SerifFace);
    font.setItalic(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Unshaped like the window's captions, whose font the picture's painter would otherwise
    // mix in, making a second face for the same lettering.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setPixelSize(static_cast<int>(std::lround(capitalHeight / SerifCapitalsPerEm)));
    return font;
}
