// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's twenty controls as the tests expect them: place, size, caption, colours, font,
// whether shown, and tab order, written out from the design and not taken from window/, so that
// a slip in the layout fails the tests. Every test and benchmark that needs a control's place
// reads it here, so a control that moves is mended here alone.

#include "expected_variant.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

// The controls in the order the window creates them: the order they are painted in, and their
// windows' order on Windows.
// clang-format off
enum ControlId {
    Label1, Label2, Label3, Label4, Label5, Label6, Image1, Label7, Gauge1, Label8, Label9,
    Edit1, Edit2, Edit3, Edit4, BitBtn1, BitBtn2, Button1, Edit5, Edit6, ControlCount
};
// clang-format on

namespace layout_colours {
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Blue{0, 0, 255};
constexpr Rgb Aqua{0, 255, 255};
constexpr Rgb Lime{0, 255, 0};
constexpr Rgb Yellow{255, 255, 0};
constexpr Rgb Fuchsia{255, 0, 255};
constexpr Rgb Maroon{128, 0, 0};
constexpr Rgb Navy{0, 0, 128};
// The picture's ground, its lines and the names' boxes.
constexpr Rgb Silver{192, 192, 192};
constexpr Rgb Black{0, 0, 0};
constexpr Rgb White{255, 255, 255};

// The fill of a gate's body, by its kind.
constexpr Rgb GateFill(GateKind kind)
{
    switch (kind) {
    case GateKind::Not: return Yellow;
    case GateKind::Or: return Aqua;
    case GateKind::And: return Lime;
    }
    return Black;
}
} // namespace layout_colours

// Every face is "MS Sans Serif" (or the stand-in for it).
struct ExpectedFont {
    int Height; // in pixels: the letters' height without the internal leading
    bool Bold, Italic;
    std::optional<Rgb> Colour; // none: the desktop's colour for text in windows
};

// The window's own font: the edit boxes', the buttons' and the gauge's.
constexpr ExpectedFont WindowFont{11, false, false, std::nullopt};

struct ExpectedControl {
    std::string_view Name;
    std::string_view Class; // TLabel, TImage, TGauge, TEdit, TBitBtn or TButton
    int Left, Top;
    // In client pixels at 96 dpi. A label's is its caption's extent as designed, which it
    // measures anew in the face it gets; Label7's width is its variant's name's.
    int Width, Height;
    std::string_view Text; // what it shows when the window opens: its caption, or a percentage
    std::optional<Rgb> Background;    // a label's; none: the window's colour
    std::optional<ExpectedFont> Font; // none: the picture, which has no text
    bool Shown;                       // when the window opens
    int TabOrder;                     // -1: never takes the focus

    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    int CentreX() const { return Left + Width / 2; }
    int CentreY() const { return Top + Height / 2; }
    bool IsLabel() const { return Class == "TLabel"; }
    bool IsEdit() const { return Class == "TEdit"; }
    bool IsButton() const { return Class == "TBitBtn" || Class == "TButton"; }
};

using ExpectedControls = std::array<ExpectedControl, ControlCount>;

// The layout of the window whose variant is named so in Label7.
inline ExpectedControls ExpectedLayout(std::string_view variantLabel)
{
    using namespace layout_colours;
    const ExpectedFont inputCaption{13, true, false, Red};
    const ExpectedFont grade{32, true, true, Maroon};
    // clang-format off
    return {{
        {"Label1", "TLabel", 80, 288, 18, 16, "X1", Aqua, inputCaption, true, -1},
        {"Label2", "TLabel", 120, 288, 18, 16, "X2", Aqua, inputCaption, true, -1},
        {"Label3", "TLabel", 160, 288, 18, 16, "X3", Aqua, inputCaption, true, -1},
        {"Label4", "TLabel", 200, 288, 18, 16, "X4", Aqua, inputCaption, true, -1},
        {"Label5", "TLabel", 304, 288, 13, 20, "Y", Lime, ExpectedFont{16, true, false, Red}, true, -1},
        {"Label6", "TLabel", 8, 0, 29, 37, "", std::nullopt, grade, true, -1},
        {"Image1", "TImage", 0, 40, 361, 241, "", std::nullopt, std::nullopt, true, -1},
        {"Label7", "TLabel", 384, 64, 0, 37, variantLabel, std::nullopt, ExpectedFont{32, true, true, Fuchsia}, true, -1},
        {"Gauge1", "TGauge", 368, 152, 217, 17, "0%", std::nullopt, WindowFont, true, -1},
        {"Label8", "TLabel", 392, 120, 171, 16, "% правильных ответов", Yellow, ExpectedFont{15, true, false, Blue}, true, -1},
        {"Label9", "TLabel", 416, 216, 128, 16, "Осталось вопросов", std::nullopt, ExpectedFont{13, false, false, std::nullopt}, true, -1},
        {"Edit1", "TEdit", 72, 312, 33, 21, "", std::nullopt, WindowFont, true, 0},
        {"Edit2", "TEdit", 112, 312, 33, 21, "", std::nullopt, WindowFont, true, 1},
        {"Edit3", "TEdit", 152, 312, 33, 21, "", std::nullopt, WindowFont, true, 2},
        {"Edit4", "TEdit", 192, 312, 33, 21, "", std::nullopt, WindowFont, true, 3},
        {"BitBtn1", "TBitBtn", 448, 312, 75, 25, "Старт", std::nullopt, WindowFont, true, 4},
        {"BitBtn2", "TBitBtn", 352, 312, 75, 25, "Ответ", std::nullopt, WindowFont, false, 5},
        {"Button1", "TButton", 448, 24, 75, 25, "Выход", std::nullopt, WindowFont, false, 6},
        {"Edit5", "TEdit", 288, 312, 41, 21, "", std::nullopt, WindowFont, true, 7},
        {"Edit6", "TEdit", 464, 240, 25, 21, "", std::nullopt, WindowFont, true, 8},
    }};
    // clang-format on
}

// The layout of the window of the variant this test program was built with.
inline ExpectedControls ExpectedLayout()
{
    return ExpectedLayout(Expected().VariantLabel);
}

// The controls that can take the focus, in the tab order.
inline std::vector<ControlId> TabOrder()
{
    const ExpectedControls layout = ExpectedLayout("");
    std::vector<ControlId> order;
    for (int tab = 0; tab < ControlCount; ++tab)
        for (int c = 0; c < ControlCount; ++c)
            if (layout[c].TabOrder == tab)
                order.push_back(static_cast<ControlId>(c));
    return order;
}

// The box all controls lie in, from the client area's top-left corner: the smallest client
// area that shows the whole layout.
struct ExpectedExtent {
    int Width, Height;
};
inline ExpectedExtent LayoutExtent()
{
    ExpectedExtent extent{0, 0};
    for (const ExpectedControl& control : ExpectedLayout("")) {
        extent.Width = std::max(extent.Width, control.Right());
        extent.Height = std::max(extent.Height, control.Bottom());
    }
    return extent;
}

// A point of the circuit picture near its top-left corner, which is silver once the window has
// painted.
struct ClientPoint {
    int X, Y;
};
inline ClientPoint PictureCorner()
{
    const ExpectedControl image = ExpectedLayout("")[Image1];
    return {image.Left + 2, image.Top + 2};
}
