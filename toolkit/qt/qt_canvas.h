// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A picture's canvas over a QPainter, and a picture drawn into an image.

#include "canvas.h"
#include "controls.h"

#include <QImage>

class QPainter;

class QtCanvas final : public TCanvas {
public:
    explicit QtCanvas(QPainter& painter) : painter_(painter) {}

    void FillRect(const Rect& box, Color color) override;
    void FillEllipse(const Rect& box, Color color) override;
    Rect TextInk(const FontSpec& font, std::string_view text) override;
    void DrawText(Point baseline, const FontSpec& font, Color ink, std::string_view text) override;
    void DrawTextCentred(const Rect& box, const FontSpec& font, Color ink,
                         std::string_view text) override;

private:
    QPainter& painter_;
};

// The picture as a 24-bit image of its own size (times the device pixel ratio).
QImage RenderPicture(Size size, const TImage::DrawProcedure& draw, qreal devicePixelRatio = 1.0);
