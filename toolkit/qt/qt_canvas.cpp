// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_canvas.h"

#include "control_rules.h"
#include "qt_values.h"

#include <QFontMetrics>
#include <QPainter>

void QtCanvas::FillRect(const Rect& box, Color color)
{
    painter_.fillRect(ToQRect(box), ToQColor(color));
}

// Not smoothed, and laid out in the device's own pixels, so that it stays as sharp as the boxes
// beside it at any pixel ratio.
void QtCanvas::FillEllipse(const Rect& box, Color color)
{
    const qreal ratio = painter_.device()->devicePixelRatioF();
    auto device = [ratio](int pixels) { return qRound(pixels * ratio); };
    const int left = device(box.Left), top = device(box.Top);
    // The far edges are rounded and the size taken between them, so boxes that meet still meet on
    // the device. At ratio 1.5, left 1 and width 1 give edges 2 and 3, so one pixel; rounding the
    // width alone would give two.
    const Rect onDevice{left, top, device(box.Left + box.Width) - left,
                        device(box.Top + box.Height) - top};
    // The painter scales by the ratio, so dividing by it first puts each row back on whole device
    // pixels.
    for (const Rect& row : EllipseRows(onDevice))
        painter_.fillRect(
            QRectF(row.Left / ratio, row.Top / ratio, row.Width / ratio, row.Height / ratio),
            ToQColor(color));
}

// Measured from the baseline's start, where DrawText takes its point, so Top is negative for ink
// above the baseline.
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
    // Centres the font's line height and advance, not the ink that TextInk measures.
    painter_.drawText(ToQRect(box), Qt::AlignCenter, ToQString(text));
}

QImage RenderPicture(Size size, const TImage::DrawProcedure& draw, qreal devicePixelRatio)
{
    // The pixels start uninitialised, so draw must cover the whole picture.
    QImage image(ToQSize(size) * devicePixelRatio, QImage::Format_RGB888);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    QtCanvas canvas(painter);
    draw(canvas);
    return image;
}
