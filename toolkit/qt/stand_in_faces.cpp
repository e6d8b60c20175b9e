// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_values.h"

#include <QFontMetricsF>

#include <string_view>

namespace {

// The faces the window asks for are the classic Windows desktop's. Here DejaVu stands in, asked
// for by name, so that every machine renders the window alike whatever else fontconfig could
// offer: DejaVu Sans Condensed for the narrow bitmap sans-serif the layout was measured with (its
// widths come within a few pixels), DejaVu Serif for the serif. Both stand 0.729 em high in
// their capitals and digits; knowing it saves loading a face at a trial size at every start just
// to measure it, and a test checks it against the face.
struct StandIn {
    std::string_view Asked, Given;
    double CapitalsPerEm;
};
constexpr StandIn standIns[] = {
    {"MS Sans Serif", "DejaVu Sans Condensed", 0.729},
    {"Times New Roman", "DejaVu Serif", 0.729},
};

const StandIn* StandInFor(std::string_view face)
{
    for (const StandIn& standIn : standIns)
        if (standIn.Asked == face)
            return &standIn;
    return nullptr;
}

} // namespace

double CapitalsPerEm(const std::string& face)
{
    if (const StandIn* standIn = StandInFor(face))
        return standIn->CapitalsPerEm;
    QFont measured(ToQString(face));
    measured.setPixelSize(1000);
    return QFontMetricsF(measured).capHeight() / 1000;
}

QFont ToQFont(const FontSpec& spec)
{
    const StandIn* standIn = StandInFor(spec.Face);
    QFont font(ToQString(standIn ? standIn->Given : std::string_view(spec.Face)));
    font.setPixelSize(spec.PixelSize);
    font.setHintingPreference(spec.Hints == Hinting::Full ? QFont::PreferFullHinting
                                                          : QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setBold(spec.Bold);
    font.setItalic(spec.Italic);
    return font;
}
