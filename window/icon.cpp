#include "icon.h"

#include "fonts.h"

#include <QPainter>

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
    painter.drawRect(QRectF(2, 19, 14, 5));    // upper input
    painter.drawRect(QRectF(2, 40, 14, 5));    // lower input
    painter.drawRect(QRectF(48, 29.5, 14, 5)); // output
    painter.drawRoundedRect(QRectF(14, 6, 36, 52), 3, 3);
    painter.setBrush(QColor(0, 255, 0));
    painter.drawRect(QRectF(19, 11, 26, 42));

    QFont font(SerifFace);
    font.setItalic(true);
    font.setBold(true);
    font.setPixelSize(26);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 128));
    painter.drawText(QRectF(19, 11, 26, 42), Qt::AlignCenter, QStringLiteral("&"));
    return image;
}

QIcon GateIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(RenderGateIcon(size)));
    return icon;
}
