// SPDX-License-Identifier: GPL-3.0-or-later
#include "expected_variant.h"
#include "variant.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Checks the built variant's record in two ways: against the values Expected() gives, and against
// itself. Bit turns a row number into inputs, with X1 as bit 3 and X4 as bit 0, so row 4 (0100)
// sets X2 alone. EvaluateNetlist and the truth table test share that order, and the test compares
// each table digit with both the simulated gates and the expected function. The remaining tests
// check the picture's geometry: gate sizes and margins, name tags, and where the wires end.
bool Bit(int row, int bit)
{
    return (row >> bit) & 1;
}

// Evaluates the netlist gate by gate, in the order of the table: each gate reads only the
// inputs and the gates before it.
bool EvaluateNetlist(const CircuitPicture& circuit, int row)
{
    std::map<Signal, bool> value{{Signal::X1, Bit(row, 3)},
                                 {Signal::X2, Bit(row, 2)},
                                 {Signal::X3, Bit(row, 1)},
                                 {Signal::X4, Bit(row, 0)}};
    // Outputs go by position, not by Gate::Name: the gate at index 0 drives G1, so reordering the
    // table changes what later gates read.
    const Signal outputs[] = {Signal::G1, Signal::G2, Signal::G3, Signal::G4};
    bool result = false;
    for (std::size_t i = 0; i < circuit.Gates.size(); ++i) {
        const Gate& gate = circuit.Gates[i];
        // at() throws for a signal that has no value yet, so a gate placed before its source fails
        // the test instead of reading false.
        const bool upper = value.at(gate.Upper);
        switch (gate.Kind) {
        case GateKind::Not: result = !upper; break;
        case GateKind::Or: result = upper || value.at(gate.Lower); break;
        case GateKind::And: result = upper && value.at(gate.Lower); break;
        }
        // A gate past the fourth has no signal to store into; its result counts only if it is the
        // last gate.
        if (i < std::size(outputs))
            value[outputs[i]] = result;
    }
    return result;
}

TEST(Variant, RecordIsThisProgramsVariant)
{
    ASSERT_GE(BuiltVariant.Number, 1);
    ASSERT_LE(BuiltVariant.Number, 3);
    EXPECT_EQ(BuiltVariant.WindowCaption, Expected().WindowCaption);
    EXPECT_EQ(BuiltVariant.VariantLabel, Expected().VariantLabel);
    EXPECT_EQ(BuiltVariant.FormColor.Name, Expected().ColorName);
    EXPECT_EQ(BuiltVariant.FormColor.Value, Expected().Color);
    EXPECT_EQ(BuiltVariant.TruthTable, Expected().TruthTable);
    EXPECT_EQ(BuiltVariant.Picture.Width, 359);
    EXPECT_EQ(BuiltVariant.Picture.Height, Expected().PictureHeight);
}

TEST(Variant, NetlistAndFunctionGiveTheTruthTable)
{
    // Asserted rather than expected, because the loop indexes the table up to row 15.
    ASSERT_EQ(BuiltVariant.TruthTable.size(), 16u);
    for (int row = 0; row < 16; ++row) {
        const char digit = BuiltVariant.TruthTable[row];
        EXPECT_EQ(digit, EvaluateNetlist(BuiltVariant.Picture, row) ? '1' : '0') << "row " << row;
        EXPECT_EQ(digit, Expected().Function(Bit(row, 3), Bit(row, 2), Bit(row, 1), Bit(row, 0))
                             ? '1'
                             : '0')
            << "row " << row;
    }
}

TEST(Variant, RowsSharedByAllVariants)
{
    for (int row : {4, 6, 7})
        EXPECT_EQ(BuiltVariant.TruthTable[row], '1') << "row " << row;
    for (int row : {1, 8, 9, 11, 13})
        EXPECT_EQ(BuiltVariant.TruthTable[row], '0') << "row " << row;
}

TEST(Variant, GatesHaveTheirSizeAndLieInsideThePictureArea)
{
    const CircuitPicture& circuit = BuiltVariant.Picture;
    for (const Gate& gate : circuit.Gates) {
        // Only variant 3's G3 is one pixel lower than the other gates.
        const bool shortG3 = BuiltVariant.Number == 3 && gate.Name == "G3";
        EXPECT_EQ(gate.Body.Width(), 42) << gate.Name;
        EXPECT_EQ(gate.Body.Height(), shortG3 ? 63 : 64) << gate.Name;
        // The side margins match: 359 wide less 14 gives the right limit of 345.
        EXPECT_GE(gate.Body.Left, 14);
        EXPECT_LE(gate.Body.Right, 345);
        EXPECT_GE(gate.Body.Top, 44);
        EXPECT_LE(gate.Body.Bottom, 223);
    }
    for (const NameTag& name : circuit.Names) {
        EXPECT_GE(name.Place.Left, 14) << name.Text;
        EXPECT_LE(name.Place.Right, 345) << name.Text;
        EXPECT_LE(name.Place.Bottom, 240) << name.Text;
    }
}

// Every gate is fed by as many wires as it has inputs, each ending on its left border clear of
// the border's top and bottom edges.
TEST(Variant, WiresEndOnTheGatesTheyFeed)
{
    const CircuitPicture& circuit = BuiltVariant.Picture;
    for (const Gate& gate : circuit.Gates) {
        std::vector<int> arrivals;
        // A wire feeds a gate when it stops in the column just left of the body.
        for (const Wire& wire : circuit.Wires)
            if (wire.ToX + 1 == gate.Body.Left && wire.ToY >= gate.Body.Top &&
                wire.ToY <= gate.Body.Bottom)
                arrivals.push_back(wire.ToY);
        const std::size_t inputs = gate.Kind == GateKind::Not ? 1 : 2;
        ASSERT_EQ(arrivals.size(), inputs) << gate.Name;
        for (int y : arrivals) {
            // With Top 100 and Bottom 164, y may run from 104 to 159.
            EXPECT_GT(y, gate.Body.Top + 3) << gate.Name;
            EXPECT_LT(y + 1, gate.Body.Bottom - 3) << gate.Name;
        }
    }
}

} // namespace
