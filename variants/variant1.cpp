// SPDX-License-Identifier: GPL-3.0-or-later
#include "circuit_layout.h"

// Y = (NOT X1 OR X2) AND (X3 OR NOT X4)
extern const TestVariant BuiltVariant = {
    .Number = 1,
    .WindowCaption = "Логические Элементы - Вариант 1",
    .VariantLabel = "1-й вариант",
    .FormColor = {"clTeal", {0, 128, 128}},
    .TruthTable = "1011101100001011",
    .Picture =
        LayoutCircuit(271, {GateKind::Or, {169, 68, 210, 131}},
                      {GateKind::Or, {168, 139, 209, 202}}, {GateKind::And, {271, 101, 312, 164}}),
};
