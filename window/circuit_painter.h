// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Draws a variant's circuit picture from its netlist and geometry, and describes it in words. The
// drawing is made of whole-pixel rectangles, so at scale 1 every pixel lands where the geometry
// puts it, and at a higher device pixel ratio the lines stay sharp instead of being an enlarged
// bitmap.

#include "variant.h"

#include <QImage>

class QPainter;

void DrawCircuit(QPainter& painter, const CircuitPicture& circuit);

// The circuit in words, for a screen reader: each gate with its inputs, in Russian.
QString DescribeCircuit(const CircuitPicture& circuit);

// The picture as a 24-bit image of its own size (times the device pixel ratio).
QImage RenderCircuit(const CircuitPicture& circuit, qreal devicePixelRatio = 1.0);
