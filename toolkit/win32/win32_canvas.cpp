// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32_canvas.h"

#include "control_rules.h"
#include "win32_fonts.h"
#include "win32_text.h"

#include <algorithm>

// Draws off the screen with GDI: a bitmap pairs a memory device context with pixels that can be
// read straight from memory, and a canvas draws shapes and text into a device context it is given.
// Boxes and text origins reach the canvas in 96 dpi units and are scaled just before each GDI
// call, while measuring ink stays at 96 dpi. The bitmap's own fill takes device pixels unscaled.
Bitmap::Bitmap(int width, int height) : width_(width), height_(height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory, which the y * width + x in Pixel relies
    // on; at 32 bits a pixel, rows have no padding either.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels_ = static_cast<std::uint32_t*>(bits);
    old_ = SelectObject(dc_, bitmap_);
}

Bitmap::~Bitmap()
{
    // GDI does not delete a bitmap while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

std::uint32_t Bitmap::Pixel(int x, int y) const
{
    GdiFlush();
    // The mask drops the unused top byte, so that the result compares equal to an Rgb() value.
    return pixels_[static_cast<std::size_t>(y) * width_ + x] & 0xFFFFFF;
}

void Bitmap::Fill(const RECT& box, Color color)
{
    SetDCBrushColor(dc_, RGB(color.Red, color.Green, color.Blue));
    ::FillRect(dc_, &box, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

RECT GdiCanvas::ToDevice(const Rect& box) const
{
    // Edges are scaled, not widths: at 120 dpi, Left 1 and Width 2 give edges 1.25 and 3.75, so 1
    // and 4, and a box starting at 3 also starts at 4.
    return {::ToDevice(box.Left, dpi_), ::ToDevice(box.Top, dpi_),
            ::ToDevice(box.Left + box.Width, dpi_), ::ToDevice(box.Top + box.Height, dpi_)};
}

void GdiCanvas::FillRect(const Rect& box, Color color)
{
    const RECT device = ToDevice(box);
    SetDCBrushColor(dc_, RGB(color.Red, color.Green, color.Blue));
    ::FillRect(dc_, &device, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// Filled row by row in the device's pixels rather than by GDI's Ellipse, whose rows are
// rounded otherwise, so that the figure is the same on every backend.
void GdiCanvas::FillEllipse(const Rect& box, Color color)
{
    const RECT device = ToDevice(box);
    SetDCBrushColor(dc_, RGB(color.Red, color.Green, color.Blue));
    const HBRUSH brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    for (const Rect& row : EllipseRows(
             {device.left, device.top, device.right - device.left, device.bottom - device.top})) {
        // The right and bottom edges are exclusive: Left 3 and Width 4 fill pixels 3 to 6.
        const RECT span{row.Left, row.Top, row.Left + row.Width, row.Top + row.Height};
        ::FillRect(dc_, &span, brush);
    }
}

// Measured in the picture's own pixels, at 96 dpi: the union of the glyphs' black boxes, each
// placed at the advance of the glyphs before it. Blank glyphs have no ink.
Rect GdiCanvas::TextInk(const FontSpec& font, std::string_view text)
{
    const HGDIOBJ old = SelectObject(dc_, FontFor(font, 96));
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    int advance = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool inked = false;
    for (const wchar_t letter : Wide(text)) {
        GLYPHMETRICS glyph{};
        // With no buffer the call returns the size the glyph's bitmap needs, zero for a blank one,
        // and still fills in the metrics.
        const DWORD size = GetGlyphOutlineW(dc_, letter, GGO_BITMAP, &glyph, 0, nullptr, &identity);
        if (size != GDI_ERROR && size != 0) {
            const int glyphLeft = advance + glyph.gmptGlyphOrigin.x;
            // The glyph's origin counts upwards from the baseline, the result downwards: origin 9
            // and height 11 give top -9 and bottom 2.
            const int glyphTop = -glyph.gmptGlyphOrigin.y;
            const int glyphRight = glyphLeft + static_cast<int>(glyph.gmBlackBoxX);
            const int glyphBottom = glyphTop + static_cast<int>(glyph.gmBlackBoxY);
            // The first inked glyph sets the box outright, or the starting zeros would stretch it.
            left = inked ? std::min(left, glyphLeft) : glyphLeft;
            top = inked ? std::min(top, glyphTop) : glyphTop;
            right = inked ? std::max(right, glyphRight) : glyphRight;
            bottom = inked ? std::max(bottom, glyphBottom) : glyphBottom;
            inked = true;
        }
        advance += glyph.gmCellIncX;
    }
    SelectObject(dc_, old);
    return {left, top, right - left, bottom - top};
}

void GdiCanvas::DrawText(Point baseline, const FontSpec& font, Color ink, std::string_view text)
{
    const std::wstring wide = Wide(text);
    const HGDIOBJ old = SelectObject(dc_, FontFor(font, dpi_));
    SetTextColor(dc_, RGB(ink.Red, ink.Green, ink.Blue));
    SetBkMode(dc_, TRANSPARENT);
    SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    ExtTextOutW(dc_, ::ToDevice(baseline.X, dpi_), ::ToDevice(baseline.Y, dpi_), 0, nullptr,
                wide.data(), static_cast<UINT>(wide.size()), nullptr);
    SelectObject(dc_, old);
}

void GdiCanvas::DrawTextCentred(const Rect& box, const FontSpec& font, Color ink,
                                std::string_view text)
{
    std::wstring wide = Wide(text);
    RECT device = ToDevice(box);
    const HGDIOBJ old = SelectObject(dc_, FontFor(font, dpi_));
    SetTextColor(dc_, RGB(ink.Red, ink.Green, ink.Blue));
    SetBkMode(dc_, TRANSPARENT);
    // DrawTextW expects this alignment, and DrawText leaves the context on TA_BASELINE.
    SetTextAlign(dc_, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    ::DrawTextW(dc_, wide.data(), static_cast<int>(wide.size()), &device,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    SelectObject(dc_, old);
}
