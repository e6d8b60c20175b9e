#include "fonts.h"

#include <QFontMetricsF>

#include <cmath>

QFont SansFont(int pixelSize, bool bold, bool italic)
{
    QFont font(SansFace);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont LetteringFont(int capitalHeight)
{
    constexpr int probeSize = 100;
    QFont font(SerifFace);
    font.setItalic(true);
    font.setPixelSize(probeSize);
    const qreal capitalsAtProbe = QFontMetricsF(font).capHeight();
    font.setPixelSize(static_cast<int>(std::lround(capitalHeight * probeSize / capitalsAtProbe)));
    return font;
}
