// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <cmath>

QFont SansFont(int pixelSize, bool bold, bool italic)
{
    QFont font(SansFace);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont LetteringFont(int capitalHeight)
{
    QFont font(SerifFace);
    font.setItalic(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(static_cast<int>(std::lround(capitalHeight / SerifCapitalsPerEm)));
    return font;
}
