// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "circuit_painter.h"
#include "qt_canvas.h"

// The circuit picture as a 24-bit image of its own size (times the device pixel ratio), drawn as
// the window draws it.
inline QImage RenderCircuit(const CircuitPicture& circuit, qreal devicePixelRatio = 1.0)
{
    return RenderPicture(
        {circuit.Width, circuit.Height},
        [&circuit](TCanvas& canvas) { DrawCircuit(canvas, circuit); }, devicePixelRatio);
}
