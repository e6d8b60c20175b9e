// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32_fonts.h"

#include "win32_text.h"

#include <map>
#include <tuple>

namespace {

// A device context of the screen's kind, for measuring.
HDC MeasuringDc()
{
    static const HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

} // namespace

int ScreenDpi()
{
    static const int dpi = [] {
        const HDC screen = GetDC(nullptr);
        const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return pixelsPerInch;
    }();
    return dpi;
}

int ToDevice(int pixels, int dpi)
{
    return MulDiv(pixels, dpi, 96);
}

int FromDevice(int devicePixels, int dpi)
{
    return MulDiv(devicePixels, 96, dpi);
}

// Cyrillic asked for by its character set, not left to the locale's default: on a Windows whose
// code page is not Cyrillic the default would choose the Western "MS Sans Serif", which has no
// Cyrillic letters, where the Cyrillic one asks the font mapper for a face that has them.
HFONT FontFor(const FontSpec& font, int dpi, Smoothing smoothing)
{
    using Key = std::tuple<std::string, int, bool, bool, Hinting, int, Smoothing>;
    static std::map<Key, HFONT> made;
    const Key key{font.Face, font.PixelSize, font.Bold, font.Italic, font.Hints, dpi, smoothing};
    HFONT& handle = made[key];
    if (!handle) {
        const BYTE quality = smoothing == Smoothing::Never ? NONANTIALIASED_QUALITY
                             : font.Hints == Hinting::None ? ANTIALIASED_QUALITY
                                                           : DEFAULT_QUALITY;
        handle = CreateFontW(-ToDevice(font.PixelSize, dpi), 0, 0, 0,
                             font.Bold ? FW_BOLD : FW_NORMAL, font.Italic, FALSE, FALSE,
                             RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality,
                             DEFAULT_PITCH | FF_DONTCARE, Wide(font.Face).c_str());
    }
    return handle;
}

int TextHeight(HFONT font)
{
    const HGDIOBJ old = SelectObject(MeasuringDc(), font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(MeasuringDc(), &metrics);
    SelectObject(MeasuringDc(), old);
    return metrics.tmHeight;
}

SIZE TextExtent(HFONT font, std::wstring_view text)
{
    const HGDIOBJ old = SelectObject(MeasuringDc(), font);
    SIZE extent{};
    GetTextExtentPoint32W(MeasuringDc(), text.data(), static_cast<int>(text.size()), &extent);
    SelectObject(MeasuringDc(), old);
    return extent;
}

// The height of the face's "H", at a size large enough that hinting rounds it by a thousandth at
// most, in the face that the font mapper gives for the name on this desktop. A face without
// outlines (a bitmap face) has its capitals as high as its ascent above the internal leading.
double CapitalsPerEm(const std::string& face)
{
    constexpr int em = 1000;
    const HGDIOBJ old = SelectObject(MeasuringDc(), FontFor({.Face = face, .PixelSize = em}, 96));
    GLYPHMETRICS glyph{};
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    double capitals = 0;
    if (GetGlyphOutlineW(MeasuringDc(), L'H', GGO_METRICS, &glyph, 0, nullptr, &identity) !=
        GDI_ERROR) {
        capitals = glyph.gmBlackBoxY;
    } else {
        TEXTMETRICW metrics{};
        GetTextMetricsW(MeasuringDc(), &metrics);
        capitals = metrics.tmAscent - metrics.tmInternalLeading;
    }
    SelectObject(MeasuringDc(), old);
    return capitals / em;
}
