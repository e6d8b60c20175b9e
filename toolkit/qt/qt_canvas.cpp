// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_canvas.h"

#include "qt_values.h"

#include <QFontMetrics>
#include <QPainter>

void QtCanvas::FillRect(const Rect& box, Color color)
{
    painter_.fillRect(ToQRect(box), ToQColor(color));
}

// Not smoothed: a ring stays pure black on what lies around it.
void QtCanvas::FillEllipse(const Rect& box, Color color)
{
    // The pen and brush set here are undone by restore, so they don't carry over into later
    // drawing. Without NoPen an outline would be stroked around the fill.
    painter_.save();
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ToQColor(color));
    painter_.drawEllipse(QRectF(ToQRect(box)));
    painter_.restore();
}

// The box is relative to the start of the baseline, so its top is negative for ink above it;
// adding the point given to DrawText places it on the canvas.
Rect QtCanvas::TextInk(const FontSpec& font, std::string_view text)
{
    const QRect ink = QFontMetrics(ToQFont(font)).tightBoundingRect(ToQString(text));
    return {ink.left(), ink.top(), ink.width(), ink.height()};
}

void QtCanvas::DrawText(Point baseline, const FontSpec& font, Color ink, std::string_view text)
{
    painter_.setFont(ToQFont(font));
    painter_.setPen(ToQColor(ink));
    painter_.drawText(ToQPoint(baseline), ToQString(text));
}

void QtCanvas::DrawTextCentred(const Rect& box, const FontSpec& font, Color ink,
                               std::string_view text)
{
    painter_.setFont(ToQFont(font));
    painter_.setPen(ToQColor(ink));
    painter_.drawText(ToQRect(box), Qt::AlignCenter, ToQString(text));
}

QImage RenderPicture(Size size, const TImage::DrawProcedure& draw, qreal devicePixelRatio)
{
    // A 100 by 50 picture at ratio 2 gets 200 by 100 pixels, while draw still works in 100 by 50.
    // The pixels start uninitialised, so draw must cover them all.
    QImage image(ToQSize(size) * devicePixelRatio, QImage::Format_RGB888);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    QtCanvas canvas(painter);
    draw(canvas);
    return image;
}
