// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's controls as one table: class (through the field it fills), name, place, text,
// colours, font, visibility, tab order, reading order and click handler of each, in the order of
// creation.
// It is the same for the three programs; what the variant sets is done by TForm1 itself.

#include "form1.h"
#include "values.h"

#include <optional>
#include <span>
#include <string_view>
#include <variant>

struct LabelFont {
    int PixelSize;
    bool Bold, Italic;
    std::optional<Color> Ink; // none: the desktop's window text colour
};

struct ControlLayout {
    // The field the control fills, which also says its class.
    using ControlField = std::variant<TLabel * TForm1::*, TEdit * TForm1::*, TBitBtn * TForm1::*,
                                      TButton * TForm1::*, TImage * TForm1::*, TGauge * TForm1::*>;
    ControlField Field;
    std::string_view Name;
    Point Place; // the top-left corner in the client area
    // Only where the control does not size itself: labels fit their text, buttons are 75 x 25
    // and edit boxes take their height from the font, so only edits, the picture and the gauge
    // have a width and only the picture and the gauge a height.
    int Width = 0;
    int Height = 0;
    std::string_view Text{};
    // none: the window's colour, or the desktop's for edits and buttons
    std::optional<Color> Background{};
    std::optional<LabelFont> Font{}; // none: the window's font
    std::optional<Color> BarColor{};
    bool Shown = true;
    int TabOrder = -1; // -1: never takes the focus
    // Where a screen reader that reads the window's controls one after another meets this one:
    // as the screen shows them, top to bottom and left to right, with each caption just before
    // the control it names, whose name a reader takes from it where none is given.
    int ReadingOrder = 0;
    void (TForm1::*OnClick)() = nullptr;
    std::string_view AccessibleName{}; // what a screen reader calls it; empty: its own text
};

inline constexpr Size ClientExtent{585, 337};
inline constexpr int WindowFontPixelSize = 11;

std::span<const ControlLayout> FormLayout();
