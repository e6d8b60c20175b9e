// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend_harness.h"
#include "circuit_picture_cases.h"
#include "expected_variant.h"
#include "qt_test_main.h"
#include "rendered_circuit.h"

#include <memory>

namespace {

// Renders the built variant's circuit to an image and checks single pixels of it against the
// gates, wires, inversion circles and name tags the drawing was made from. Both the image and the
// expected coordinates come from the same circuit data, so what is tested is the drawing, except
// where a slot gives fixed numbers of its own. Shapes are compared by exact colour; lettering,
// whose pixels depend on the font, goes through an ink test and is measured with a tolerance.
const QRgb black = qRgb(0, 0, 0);
const QRgb white = qRgb(255, 255, 255);
const QRgb silver = qRgb(192, 192, 192);

QRgb FillOf(GateKind kind)
{
    return circuit_picture::FillOf(kind) | 0xFF000000;
}

} // namespace

class CircuitPictureTest : public QObject {
    Q_OBJECT

    const CircuitPicture& circuit = BuiltVariant.Picture;
    std::unique_ptr<PictureHarness> harness;
    QImage picture;

private slots:
    void initTestCase()
    {
        harness = std::make_unique<PictureHarness>();
        picture = harness->Image();
    }

#define CASE(name) SHARED_CASE(circuit_picture, name)
    CIRCUIT_PICTURE_CASES(CASE)
#undef CASE

    void isA24BitImageOfTheVariantsSize()
    {
        QCOMPARE(picture.size(), QSize(359, Expected().PictureHeight));
        QCOMPARE(picture.depth(), 24);
    }

    // At twice the pixel density the same drawing is made at device resolution: every pixel of
    // the 1x picture reappears as a 2 x 2 block wherever no lettering or curve is involved.
    void twiceTheDensityDrawsTheSameGeometry()
    {
        const QImage doubled = RenderCircuit(circuit, 2.0);
        QCOMPARE(doubled.size(), picture.size() * 2);
        for (const Wire& wire : circuit.Wires)
            QCOMPARE(doubled.pixel(wire.FromX * 2 + 1, wire.FromY * 2 + 3), black);
        for (const Gate& gate : circuit.Gates)
            QCOMPARE(doubled.pixel(gate.Body.Left * 2 + 9, gate.Body.Bottom * 2 - 9),
                     FillOf(gate.Kind));
        // Each circle at the device's resolution, centred on its box: down a column right of the
        // gate's border, through ring and centre, the pixels of the upper half mirror the lower.
        for (const Box& circle : circuit.InversionCircles) {
            const int x = circle.Left * 2 + 18, top = circle.Top * 2;
            QCOMPARE(doubled.pixel(x, top - 1), silver);
            QCOMPARE(doubled.pixel(x, top + 28), silver);
            QCOMPARE(doubled.pixel(x, top + 13), white);
            for (int y = top; y < top + 14; ++y)
                QCOMPARE(doubled.pixel(x, y), doubled.pixel(x, 2 * top + 27 - y));
        }
    }
};

GATEDRILL_QTEST_MAIN(CircuitPictureTest)
#include "circuit_picture_test.moc"
