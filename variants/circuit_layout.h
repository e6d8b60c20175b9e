// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the three circuits share: the input names, the two inverters, the wiring and the routes
// of the wires. A variant gives only the kinds and boxes of G3, G4 and the output gate; the
// ends of the wires follow from those boxes, so a moved gate cannot leave a wire short.

#include "variant.h"

struct PlacedGate {
    GateKind Kind;
    Box Body;
};

constexpr CircuitPicture LayoutCircuit(int height, PlacedGate g3, PlacedGate g4, PlacedGate output)
{
    constexpr Rgb navy{0, 0, 128};
    constexpr Rgb red{255, 0, 0};
    constexpr Box g1{67, 44, 108, 107};
    constexpr Box g2{67, 160, 108, 223};
    constexpr Box g1Circle{100, 70, 113, 83};
    constexpr Box g2Circle{100, 186, 113, 199};
    constexpr int inputBend = 134;
    constexpr int outputBend = 244;
    constexpr int rightEdge = 345;

    return CircuitPicture{
        .Width = 359,
        .Height = height,
        .Gates = {{
            {"G1", GateKind::Not, Signal::X1, Signal::X1, g1},
            {"G2", GateKind::Not, Signal::X4, Signal::X4, g2},
            {"G3", g3.Kind, Signal::G1, Signal::X2, g3.Body},
            {"G4", g4.Kind, Signal::X3, Signal::G2, g4.Body},
            {"output", output.Kind, Signal::G3, Signal::G4, output.Body},
        }},
        .InversionCircles = {g1Circle, g2Circle},
        .Names = {{
            {"X1", {15, 52, 37, 71}, navy, 12},
            {"X2", {16, 102, 38, 120}, navy, 12},
            {"X3", {15, 126, 38, 144}, navy, 12},
            {"X4", {14, 169, 38, 187}, navy, 12},
            {"Y", {325, 106, 345, 126}, red, 14},
        }},
        .Wires = {{
            {14, 74, g1.Left - 1, 74, g1.Left - 1},
            {14, 190, g2.Left - 1, 190, g2.Left - 1},
            {g1Circle.Right + 1, 76, inputBend, 85, g3.Body.Left - 1},
            {15, 123, inputBend, 106, g3.Body.Left - 1},
            {15, 147, inputBend, 158, g4.Body.Left - 1},
            {g2Circle.Right + 1, 191, inputBend, 180, g4.Body.Left - 1},
            {g3.Body.Right + 1, 97, outputBend, 119, output.Body.Left - 1},
            {g4.Body.Right + 1, 171, outputBend, 145, output.Body.Left - 1},
            {output.Body.Right + 1, 130, rightEdge, 130, rightEdge},
        }},
    };
}
