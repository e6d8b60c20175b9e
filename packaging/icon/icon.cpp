// SPDX-License-Identifier: GPL-3.0-or-later
#include "icon.h"

#include <QPainter>
#include <QPainterPath>

// Drawn from paths alone, with no lettering: a face loaded only for the icon would cost every
// start of the program a font file. One set of figures, on a 64-unit grid, serves the window's
// icon and the installed SVG alike.
namespace {

const QRectF inputWires[] = {{2, 18, 16, 6}, {2, 40, 16, 6}};
const QRectF outputWire(50, 29, 12, 6);
// An AND gate: a flat back at x 14 and a half-round front of radius 24 around (30, 32).
constexpr double gateBack = 14, gateTop = 8, gateBottom = 56, frontCentreX = 30, frontRadius = 24;
constexpr double outline = 5;
const QColor gateFill(0, 255, 0);

} // namespace

QImage RenderGateIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QRectF& wire : inputWires)
        painter.drawRect(wire);
    painter.drawRect(outputWire);

    QPainterPath gate;
    gate.moveTo(gateBack, gateTop);
    gate.lineTo(frontCentreX, gateTop);
    gate.arcTo(QRectF(frontCentreX - frontRadius, gateTop, 2 * frontRadius, 2 * frontRadius), 90,
               -180);
    gate.lineTo(gateBack, gateBottom);
    gate.closeSubpath();
    painter.setPen(QPen(Qt::black, outline, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(gateFill);
    painter.drawPath(gate);
    return image;
}

QString GateIconSvg()
{
    auto rect = [](const QRectF& r) {
        return QStringLiteral(
                   "  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#000000\"/>\n")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height());
    };
    QString svg =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
                       "viewBox=\"0 0 64 64\">\n");
    for (const QRectF& wire : inputWires)
        svg += rect(wire);
    svg += rect(outputWire);
    svg += QStringLiteral(
               "  <path d=\"M%1 %2 H%3 A%4 %4 0 0 1 %3 %5 H%1 Z\" fill=\"%6\" stroke=\"#000000\" "
               "stroke-width=\"%7\" stroke-linejoin=\"miter\"/>\n")
               .arg(gateBack)
               .arg(gateTop)
               .arg(frontCentreX)
               .arg(frontRadius)
               .arg(gateBottom)
               .arg(gateFill.name())
               .arg(outline);
    svg += QStringLiteral("</svg>\n");
    return svg;
}
