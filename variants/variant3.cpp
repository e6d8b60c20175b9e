// SPDX-License-Identifier: GPL-3.0-or-later
#include "circuit_layout.h"

// Y = (NOT X1 AND X2) AND (X3 OR NOT X4)
extern const TestVariant BuiltVariant = {
    .Number = 3,
    .WindowCaption = "Логические Элементы - Вариант 3",
    .VariantLabel = "3-й вариант",
    .FormColor = {"clGreen", {0, 128, 0}},
    .TruthTable = "0000101100000000",
    .Picture =
        LayoutCircuit(269, {GateKind::And, {173, 68, 214, 130}},
                      {GateKind::Or, {176, 142, 217, 205}}, {GateKind::And, {274, 101, 315, 164}}),
};
