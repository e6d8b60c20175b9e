// SPDX-License-Identifier: GPL-3.0-or-later
#include "circuit_layout.h"

// Y = (NOT X1 AND X2) OR (X3 AND NOT X4)
extern const TestVariant BuiltVariant = {
    .Number = 2,
    .WindowCaption = "Логические Элементы - Вариант 2",
    .VariantLabel = "2-й вариант",
    .FormColor = {"clYellow", {255, 255, 0}},
    .TruthTable = "0010111100100010",
    .Picture =
        LayoutCircuit(272, {GateKind::And, {173, 68, 214, 131}},
                      {GateKind::And, {171, 142, 212, 205}}, {GateKind::Or, {275, 101, 316, 164}}),
};
