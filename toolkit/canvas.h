// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a picture is drawn with: the few primitives of a drawing of boxes, circles and
// lettering. Coordinates are the picture's own pixels; a backend that draws at a higher
// resolution scales them, so that the drawing stays sharp. Nothing is smoothed at the edges of
// boxes and circles.

#include "values.h"

#include <string_view>

class TCanvas {
public:
    virtual void FillRect(const Rect& box, Color color) = 0;
    // The ellipse that fills the box.
    virtual void FillEllipse(const Rect& box, Color color) = 0;
    // The box the text's ink covers when it is written from (0, 0) on its baseline.
    virtual Rect TextInk(const FontSpec& font, std::string_view text) = 0;
    virtual void DrawText(Point baseline, const FontSpec& font, Color ink,
                          std::string_view text) = 0;
    virtual void DrawTextCentred(const Rect& box, const FontSpec& font, Color ink,
                                 std::string_view text) = 0;

protected:
    ~TCanvas() = default;
};
