// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Draws a variant's circuit picture from its netlist and geometry, and describes it in words. The
// drawing is made of whole-pixel boxes, so at scale 1 every pixel lands where the geometry puts
// it, and at a higher resolution the lines stay sharp instead of being an enlarged bitmap.

#include "canvas.h"
#include "variant.h"

#include <string>

void DrawCircuit(TCanvas& canvas, const CircuitPicture& circuit);

// The circuit in words, for a screen reader: each gate with its inputs, in Russian.
std::string DescribeCircuit(const CircuitPicture& circuit);
