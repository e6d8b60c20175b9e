// SPDX-License-Identifier: GPL-3.0-or-later
#include "expected_variant.h"
#include "inversion_circle.h"
#include "qt_test_main.h"
#include "rendered_circuit.h"

namespace {

const QRgb black = qRgb(0, 0, 0);
const QRgb white = qRgb(255, 255, 255);
const QRgb silver = qRgb(192, 192, 192);

QRgb FillOf(GateKind kind)
{
    switch (kind) {
    case GateKind::Not: return qRgb(255, 255, 0);
    case GateKind::Or: return qRgb(0, 255, 255);
    case GateKind::And: return qRgb(0, 255, 0);
    }
    return 0;
}

// Lettering ink: anything clearly closer to the ink colour than to the background it stands on.
bool IsInk(QRgb pixel, QRgb ink, QRgb background)
{
    auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b));
    };
    return distance(pixel, ink) < distance(pixel, background) / 2;
}

QRect InkBounds(const QImage& image, const QRect& area, QRgb ink, QRgb background)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (IsInk(image.pixel(x, y), ink, background))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QRect ToQRect(const Box& box)
{
    return QRect(box.Left, box.Top, box.Width(), box.Height());
}

} // namespace

class CircuitPictureTest : public QObject {
    Q_OBJECT

    const CircuitPicture& circuit = BuiltVariant.Picture;
    QImage picture;

private slots:
    void initTestCase() { picture = RenderCircuit(circuit); }

    void isA24BitImageOfTheVariantsSize()
    {
        QCOMPARE(picture.size(), QSize(359, Expected().PictureHeight));
        QCOMPARE(picture.depth(), 24);
    }

    // The circuit occupies x 14..345 and y 44..223; everything around it is silver, and
    // nothing lies in the rows from 241 down that the picture area cuts off.
    void circuitStaysInsideItsArea()
    {
        const QRect occupied(QPoint(14, 44), QPoint(345, 223));
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (!occupied.contains(x, y) && picture.pixel(x, y) != silver)
                    QFAIL(qPrintable(
                        QString("pixel %1,%2 outside the circuit is not silver").arg(x).arg(y)));
    }

    void gatesHaveBlackBordersAndTheirKindsFill()
    {
        for (const Gate& gate : circuit.Gates) {
            const QRect body = ToQRect(gate.Body);
            for (int inset = 0; inset < 4; ++inset) {
                const QRect ring = body.adjusted(inset, inset, -inset, -inset);
                // The inverters' circles sit on their right borders, so test the left, top and
                // bottom.
                for (int x = ring.left(); x <= ring.right() - 10; ++x) {
                    QCOMPARE(picture.pixel(x, ring.top()), black);
                    QCOMPARE(picture.pixel(x, ring.bottom()), black);
                }
                for (int y = ring.top(); y <= ring.bottom(); ++y)
                    QCOMPARE(picture.pixel(ring.left(), y), black);
            }
            const QRect inside = body.adjusted(4, 4, -4, -4);
            QCOMPARE(picture.pixel(inside.left(), inside.bottom()), FillOf(gate.Kind));
            QCOMPARE(picture.pixel(inside.right(), inside.bottom()), FillOf(gate.Kind));
            QCOMPARE(picture.pixel(inside.left(), inside.top()), FillOf(gate.Kind));
            QVERIFY2(picture.pixel(body.left() - 1, body.top()) != FillOf(gate.Kind),
                     gate.Name.data());
        }
    }

    void gateSymbolsStandInTheUpperLeft()
    {
        const QRgb navy = qRgb(0, 0, 128);
        for (const Gate& gate : circuit.Gates) {
            // The upper-left part of the body, clear of an inverter's circle.
            const QRect upperLeft(gate.Body.Left + 4, gate.Body.Top + 4, 26, 30);
            const QRect ink = InkBounds(picture, upperLeft, navy, FillOf(gate.Kind));
            const bool ampersand = gate.Kind == GateKind::And;
            QVERIFY2(!ink.isEmpty(), gate.Name.data());
            const int fromLeft = ink.left() - gate.Body.Left;
            const int fromTop = ink.top() - gate.Body.Top;
            QVERIFY2(fromLeft >= 9 && fromLeft <= 13,
                     qPrintable(QString("%1: %2").arg(gate.Name.data()).arg(fromLeft)));
            QVERIFY2(fromTop >= 10 && fromTop <= 14,
                     qPrintable(QString("%1: %2").arg(gate.Name.data()).arg(fromTop)));
            // "1" is 9 x 13, "&" 15 x 14, give or take a pixel of the face.
            QVERIFY2(std::abs(ink.width() - (ampersand ? 15 : 9)) <= 3,
                     qPrintable(QString::number(ink.width())));
            QVERIFY2(std::abs(ink.height() - (ampersand ? 14 : 13)) <= 2,
                     qPrintable(QString::number(ink.height())));
        }
    }

    // Every pixel of the circle's box: the ring and its centre as high as they are wide, centred
    // on the box.
    void invertersHaveARingAroundAWhiteCentre()
    {
        for (const Box& circle : circuit.InversionCircles) {
            QCOMPARE(circle.Height(), int(InversionCircleRows.size()));
            for (int row = 0; row < circle.Height(); ++row)
                for (int column = 0; column < circle.Width(); ++column) {
                    const QRgb pixel = picture.pixel(circle.Left + column, circle.Top + row);
                    const char expected = InversionCircleRows[row][column];
                    QVERIFY2((pixel == black) == (expected == '#') &&
                                 (pixel == white) == (expected == 'o'),
                             qPrintable(QString("%1,%2 is %3")
                                            .arg(circle.Left + column)
                                            .arg(circle.Top + row)
                                            .arg(pixel, 6, 16, QChar('0'))));
                }
        }
    }

    // Each wire is black on its two rows (two columns where it bends) and silver beside them.
    void wiresAreTwoPixelsThickAlongTheirRoutes()
    {
        for (const Wire& wire : circuit.Wires) {
            const bool bends = wire.FromY != wire.ToY;
            const int firstEnd = bends ? wire.BendX + 1 : wire.ToX;
            for (int x = wire.FromX; x <= firstEnd; ++x) {
                QCOMPARE(picture.pixel(x, wire.FromY), black);
                QCOMPARE(picture.pixel(x, wire.FromY + 1), black);
            }
            const int clear = bends ? (wire.FromX + wire.BendX) / 2 : (wire.FromX + wire.ToX) / 2;
            QCOMPARE(picture.pixel(clear, wire.FromY - 1), silver);
            QCOMPARE(picture.pixel(clear, wire.FromY + 2), silver);
            if (!bends)
                continue;
            for (int y = std::min(wire.FromY, wire.ToY); y <= std::max(wire.FromY, wire.ToY) + 1;
                 ++y) {
                QCOMPARE(picture.pixel(wire.BendX, y), black);
                QCOMPARE(picture.pixel(wire.BendX + 1, y), black);
            }
            const int midY = (wire.FromY + wire.ToY) / 2;
            QCOMPARE(picture.pixel(wire.BendX - 1, midY), silver);
            QCOMPARE(picture.pixel(wire.BendX + 2, midY), silver);
            for (int x = wire.BendX; x <= wire.ToX; ++x) {
                QCOMPARE(picture.pixel(x, wire.ToY), black);
                QCOMPARE(picture.pixel(x, wire.ToY + 1), black);
            }
        }
    }

    void namesStandOnWhiteBoxes()
    {
        for (const NameTag& name : circuit.Names) {
            const QRect box = ToQRect(name.Place);
            for (const QPoint corner :
                 {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
                QCOMPARE(picture.pixel(corner), white);
            QCOMPARE(picture.pixel(box.left() - 1, box.top()), silver);
            const QRgb ink = qRgb(name.Ink.Red, name.Ink.Green, name.Ink.Blue);
            const QRect letters = InkBounds(picture, box, ink, white);
            QVERIFY2(!letters.isEmpty(), name.Text.data());
            QVERIFY2(std::abs(letters.height() - name.PixelHeight) <= 2,
                     qPrintable(QString("%1: %2").arg(name.Text.data()).arg(letters.height())));
        }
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
