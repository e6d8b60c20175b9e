// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rules the controls keep whatever draws them, stated once for every backend: how large a
// label and an edit box are, what a key does to a push button, what the gauge draws where, and
// how far the form scrolls to show the focused control. Plain values in, plain values out.

#include "values.h"

#include <string>
#include <string_view>
#include <vector>

// The text a label measures itself by: its caption, or one space when it has none.
std::string_view MeasuredCaption(std::string_view caption);

// The most characters (UTF-16 code units, as both platforms count them) an edit box holds, as
// the platform's own boxes have a most they take. A paste is cut there, and a key that would go
// beyond types nothing and beeps, as the platform's boxes say that they are full. An answer is
// judged right only as one character, and a text cut at this bound is still far longer: no
// judgement changes. So low because each key in Qt lays out the box's whole text anew, and a colour
// emoji costs about 0.1 ms each time it is measured: a box full of any script answers a key at
// once.
constexpr int EditCapacity = 256;

// An edit box is as high as its font's text plus its border and margins.
constexpr int EditHeight(int textHeight)
{
    return textHeight + 8;
}

// What a key pressed on a focused push button does, with the modifiers the student holds (the
// keypad's own mark is not one of them).
struct ButtonKey {
    enum Kind { Enter, Space, Other } Key = Other;
    bool Shift = false, Control = false, Alt = false, Super = false, AltGr = false;
    bool AutoRepeat = false;
};
enum class ButtonResponse {
    Press,   // the button is pressed now
    Nothing, // nothing happens, and the key goes no further
    Window,  // the key is the window's (its system menu's), not the button's
    AsUsual, // the platform's own handling of the key (Space, the arrows)
};
ButtonResponse RespondToKey(const ButtonKey& key);

// The gauge: its percentage of a range, a progress held within the range, and what it draws
// for an outer size and a percentage.
int PercentDone(int progress, int minValue, int maxValue);
int HeldProgress(int progress, int minValue, int maxValue);
struct GaugeDrawing {
    Rect Inner;        // filled with the back colour inside the black outer ring
    Rect Bar;          // filled with the fore colour; empty when there is no bar
    std::string Text;  // the percentage, inverting what lies beneath its letters
    Point TextTopLeft; // where the text's box starts, for a text of the given extent
};
GaugeDrawing DrawGauge(Size outer, int percent, Size textExtent);
// The text the gauge writes for a percentage.
std::string GaugeText(int percent);

// The ellipse that fills a box, as one box per row of pixels: the pixels whose centres lie
// within it, so that it is centred on its box and as high as it is wide in a square one. Every
// backend fills ellipses so, in its device's pixels, rather than by a rasterizer of its own whose
// rounding differs.
std::vector<Rect> EllipseRows(const Rect& box);

// Where a scroll bar standing at value, showing page pixels, must stand so that the run of
// length pixels from start is in view: moved as little as it takes, to the start first.
int Reveal(int value, int start, int length, int page);
