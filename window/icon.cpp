#include "icon.h"

#include <QPainter>
#include <QPainterPath>

// Drawn from paths alone, with no lettering: a face loaded only for the icon would cost every
// start of the program a font file.
QImage RenderGateIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 64-unit grid and scaled, so every size has the same proportions.
    painter.scale(size / 64.0, size / 64.0);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRect(QRectF(2, 18, 16, 6));  // upper input
    painter.drawRect(QRectF(2, 40, 16, 6));  // lower input
    painter.drawRect(QRectF(50, 29, 12, 6)); // output

    // An AND gate: a flat back and a half-round front, lime inside a black outline.
    QPainterPath gate;
    gate.moveTo(14, 8);
    gate.lineTo(30, 8);
    gate.arcTo(QRectF(6, 8, 48, 48), 90, -180);
    gate.lineTo(14, 56);
    gate.closeSubpath();
    painter.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(QColor(0, 255, 0));
    painter.drawPath(gate);
    return image;
}

QIcon GateIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(RenderGateIcon(size)));
    return icon;
}
