// SPDX-License-Identifier: GPL-3.0-or-later
#include "circuit_painter.h"

#include "fonts.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Paints a circuit from back to front and puts the same gates into one Russian sentence.
// DrawCircuit lays the silver ground, then wires, gates, inversion circles and names, so a later
// layer covers an earlier one where they overlap. The helpers turn box edges and wire ends into
// rectangles of position and size for the canvas. DescribeCircuit reads the gates' order, names,
// kinds and signals but no geometry, so moving a box changes the picture and not the words.
constexpr Color black{0, 0, 0};
constexpr Color white{255, 255, 255};
constexpr Color silver{192, 192, 192};
constexpr Color navy{0, 0, 128};

Color FillOf(GateKind kind)
{
    switch (kind) {
    case GateKind::Not: return {255, 255, 0};
    case GateKind::Or: return {0, 255, 255};
    case GateKind::And: return {0, 255, 0};
    }
    return {};
}

Color ColorOf(Rgb rgb)
{
    return {rgb.Red, rgb.Green, rgb.Blue};
}

Rect RectOf(const Box& box)
{
    return {box.Left, box.Top, box.Width(), box.Height()};
}

// The box from one pixel to another, both included, whichever way round they are given.
Rect Span(int x1, int y1, int x2, int y2)
{
    // Both ends count, hence the 1 added: from 14 to 66 is 53 pixels.
    return {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1};
}

void DrawWire(TCanvas& canvas, const Wire& wire)
{
    constexpr int thick = 2;
    if (wire.FromY == wire.ToY) {
        canvas.FillRect(Span(wire.FromX, wire.FromY, wire.ToX, wire.FromY + thick - 1), black);
        return;
    }
    const int bendRight = wire.BendX + thick - 1;
    canvas.FillRect(Span(wire.FromX, wire.FromY, bendRight, wire.FromY + thick - 1), black);
    // The level strokes on either side both include the bend's two columns and so close the
    // corners. When a wire rises from 123 to 106, this upright covers rows 107 to 123; row 124
    // comes from the first stroke and row 106 from the last.
    canvas.FillRect(Span(wire.BendX, wire.FromY, bendRight, wire.ToY + thick - 1), black);
    canvas.FillRect(Span(wire.BendX, wire.ToY, wire.ToX, wire.ToY + thick - 1), black);
}

void DrawGate(TCanvas& canvas, const Gate& gate)
{
    constexpr int border = 4;
    const Rect body = RectOf(gate.Body);
    canvas.FillRect(body, black);
    canvas.FillRect(body.Inset(border), FillOf(gate.Kind));

    // The symbol's ink starts 11 pixels in from the gate's left edge and 12 down from its top.
    const std::string_view symbol = gate.Kind == GateKind::And ? "&" : "1";
    const FontSpec font = LetteringFont(13);
    // Subtracting the ink's own offset puts the visible mark, not the text's origin, at the wanted
    // spot: a body at (169, 68) has its ink start at (180, 80).
    const Rect ink = canvas.TextInk(font, symbol);
    canvas.DrawText({body.Left + 11 - ink.Left, body.Top + 12 - ink.Top}, font, navy, symbol);
}

void DrawInversionCircle(TCanvas& canvas, const Box& box)
{
    constexpr int ring = 4;
    const Rect outer = RectOf(box);
    canvas.FillEllipse(outer, black);
    canvas.FillEllipse(outer.Inset(ring), white);
}

void DrawName(TCanvas& canvas, const NameTag& name)
{
    const Rect box = RectOf(name.Place);
    canvas.FillRect(box, white);
    canvas.DrawTextCentred(box, LetteringFont(name.PixelHeight), ColorOf(name.Ink), name.Text);
}

} // namespace

void DrawCircuit(TCanvas& canvas, const CircuitPicture& circuit)
{
    canvas.FillRect({0, 0, circuit.Width, circuit.Height}, silver);
    for (const Wire& wire : circuit.Wires)
        DrawWire(canvas, wire);
    for (const Gate& gate : circuit.Gates)
        DrawGate(canvas, gate);
    // The circles must follow the gates: G1's body starts at 67 and ends at 108, its circle starts
    // at 100, so the body would hide part of it.
    for (const Box& circle : circuit.InversionCircles)
        DrawInversionCircle(canvas, circle);
    for (const NameTag& name : circuit.Names)
        DrawName(canvas, name);
}

std::string DescribeCircuit(const CircuitPicture& circuit)
{
    // Indexed by the value of Signal, so the order here must match that enumeration.
    static const char* const signalNames[] = {"X1", "X2", "X3", "X4", "G1", "G2", "G3", "G4"};
    auto kindName = [](GateKind kind) -> std::string {
        switch (kind) {
        case GateKind::Not: return "НЕ";
        case GateKind::Or: return "ИЛИ";
        case GateKind::And: return "И";
        }
        return {};
    };
    std::string described = "Схема из пяти элементов: ";
    for (std::size_t i = 0; i < circuit.Gates.size(); ++i) {
        const Gate& gate = circuit.Gates[i];
        // The last gate is called Y in the sentence, whatever its Name.
        const std::string output = i + 1 < circuit.Gates.size() ? std::string(gate.Name) : "Y";
        const std::string upper = signalNames[static_cast<int>(gate.Upper)];
        const std::string inputs =
            gate.Kind == GateKind::Not
                ? upper
                : "(" + upper + ", " + signalNames[static_cast<int>(gate.Lower)] + ")";
        described += (i == 0 ? "" : "; ") + output + " = " + kindName(gate.Kind) + " " + inputs;
    }
    return described;
}
