// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drawing off the screen: a bitmap of 32-bit pixels with a device context to draw into, and the
// face's canvas over GDI, which scales the picture's pixels to the screen's.

#include "canvas.h"

#include "windows_api.h"

#include <cstdint>

// A top-down bitmap of 0x00RRGGBB pixels, selected into a memory device context of its own.
class Bitmap {
public:
    Bitmap(int width, int height);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    HDC Dc() const { return dc_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Call after drawing with GDI, which may still hold some of it back.
    std::uint32_t Pixel(int x, int y) const;
    void Fill(const RECT& box, Color color);

private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    std::uint32_t* pixels_ = nullptr;
};

constexpr std::uint32_t Rgb(Color color)
{
    return std::uint32_t{color.Red} << 16 | std::uint32_t{color.Green} << 8 | color.Blue;
}

// The canvas over a device context whose pixels are a screen's of dpi: the picture's pixels are
// laid out at 96 dpi and each edge lands on the device pixel nearest its scaled place, so that
// boxes that meet at 96 dpi meet at every resolution. Nothing is smoothed but the lettering.
class GdiCanvas : public TCanvas {
public:
    GdiCanvas(HDC dc, int dpi) : dc_(dc), dpi_(dpi) {}

    void FillRect(const Rect& box, Color color) override;
    void FillEllipse(const Rect& box, Color color) override;
    Rect TextInk(const FontSpec& font, std::string_view text) override;
    void DrawText(Point baseline, const FontSpec& font, Color ink, std::string_view text) override;
    void DrawTextCentred(const Rect& box, const FontSpec& font, Color ink,
                         std::string_view text) override;

private:
    RECT ToDevice(const Rect& box) const;

    HDC dc_;
    int dpi_;
};
