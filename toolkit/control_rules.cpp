// SPDX-License-Identifier: GPL-3.0-or-later
#include "control_rules.h"

#include <algorithm>
#include <cstdint>

std::string_view MeasuredCaption(std::string_view caption)
{
    return caption.empty() ? std::string_view(" ") : caption;
}

// The platform's push buttons outside a dialog: Enter presses the focused one, once per press and
// only without Shift, Ctrl or Alt held; Alt+Space opens the window's system menu and never
// presses a button.
ButtonResponse RespondToKey(const ButtonKey& key)
{
    const bool modified = key.Shift || key.Control || key.Alt || key.Super || key.AltGr;
    if (key.Key == ButtonKey::Enter && !modified)
        return key.AutoRepeat ? ButtonResponse::Nothing : ButtonResponse::Press;
    if (key.Key == ButtonKey::Space && key.Alt)
        return ButtonResponse::Window;
    return ButtonResponse::AsUsual;
}

int PercentDone(int progress, int minValue, int maxValue)
{
    const int range = maxValue - minValue;
    return range == 0 ? 0 : (progress - minValue) * 100 / range;
}

int HeldProgress(int progress, int minValue, int maxValue)
{
    return std::clamp(progress, minValue, maxValue);
}

std::string GaugeText(int percent)
{
    return std::to_string(percent) + "%";
}

GaugeDrawing DrawGauge(Size outer, int percent, Size textExtent)
{
    const int w = outer.Width;
    const int h = outer.Height;
    const int barEnd = std::min((w - 1) * percent / 100, w - 1);
    return GaugeDrawing{
        .Inner = {1, 1, w - 2, h - 2},
        .Bar = barEnd > 1 ? Rect{1, 1, barEnd - 1, h - 2} : Rect{},
        .Text = GaugeText(percent),
        .TextTopLeft = {(w - 1 - textExtent.Width) / 2, (h - 1 - textExtent.Height) / 2},
    };
}

int Reveal(int value, int start, int length, int page)
{
    if (start < value)
        return start;
    if (start + length > value + page)
        return start + length - page;
    return value;
}

// In halves of a pixel from the box's centre, a pixel's centre (x, y) is inside when
// (x / w)^2 + (y / h)^2 <= 1; multiplied out, in integers, no rounding decides it. A row's middle
// pixel always is, so no row of a box that has pixels is empty.
std::vector<Rect> EllipseRows(const Rect& box)
{
    const std::int64_t w = box.Width, h = box.Height;
    std::vector<Rect> rows;
    for (int row = 0; row < box.Height; ++row) {
        const std::int64_t y = 2 * row + 1 - h;
        auto inside = [&](int column) {
            const std::int64_t x = 2 * column + 1 - w;
            return x * x * h * h + y * y * w * w <= w * w * h * h;
        };
        int inset = 0;
        while (inset < box.Width / 2 && !inside(inset))
            ++inset;
        rows.push_back({box.Left + inset, box.Top + row, box.Width - 2 * inset, 1});
    }
    return rows;
}
