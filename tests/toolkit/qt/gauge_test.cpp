// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_controls.h"
#include "qt_test_main.h"

#include <QPainter>
#include <QSignalSpy>

namespace {

// These are two pairs of inversions: black and white, blue and yellow. With a white back and a
// blue bar, letters are black over the back and yellow over the bar. qRgb makes the colours
// opaque, which matters when whole pixel values are compared.
const QRgb black = qRgb(0, 0, 0);
const QRgb white = qRgb(255, 255, 255);
const QRgb blue = qRgb(0, 0, 255);
const QRgb yellow = qRgb(255, 255, 0);

struct Counts {
    int white = 0, black = 0, blue = 0, yellow = 0, other = 0;
};

// Counts pixels by colour inside the one-pixel ring, from fromX to toX inclusive. A negative toX
// means the last inner column, which is 217 - 2 = 215 for the gauge tested here.
Counts CountInner(const QImage& image, int fromX = 1, int toX = -1)
{
    if (toX < 0)
        toX = image.width() - 2;
    Counts counts;
    for (int y = 1; y <= image.height() - 2; ++y)
        for (int x = fromX; x <= toX; ++x) {
            // Sets the alpha to opaque, so that only red, green and blue decide the match.
            const QRgb pixel = image.pixel(x, y) | 0xFF000000;
            if (pixel == white)
                ++counts.white;
            else if (pixel == black)
                ++counts.black;
            else if (pixel == blue)
                ++counts.blue;
            else if (pixel == yellow)
                ++counts.yellow;
            else
                ++counts.other;
        }
    return counts;
}

} // namespace

class GaugeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    // Owned by the window as its Qt parent, so it is never deleted here and is valid only as long
    // as that window.
    QtGauge* gauge = nullptr;

    // Progress can only be added to, so it is first pushed far below its range, where it stops at
    // 0. Adding the percentage then gives exactly that value, whatever the earlier state.
    QImage At(int percent)
    {
        gauge->AddProgress(-1000);
        gauge->AddProgress(percent);
        return gauge->Render();
    }

private slots:
    // Qt Test runs this before each test function and each data row, so no progress carries over.
    // Replacing the window also deletes the previous gauge.
    void init()
    {
        window = std::make_unique<QWidget>();
        // The font and its pixel size are fixed because the tests below rely on the height and
        // position of the text.
        QFont font(QStringLiteral("DejaVu Sans Condensed"));
        font.setPixelSize(11);
        window->setFont(font);
        gauge = new QtGauge(window.get());
        // The size of 217 by 17 is where the numbers below come from: last column 216, last row
        // 16, inner pixels 1 to 215 and 1 to 15.
        gauge->setGeometry(368, 152, 217, 17);
        gauge->SetForeColor(QColor(0, 0, 255));
    }

    void ringIsBlackAtEveryPercent_data()
    {
        QTest::addColumn<int>("percent");
        for (int percent : {0, 6, 50, 100})
            QTest::addRow("%d%%", percent) << percent;
    }

    void ringIsBlackAtEveryPercent()
    {
        QFETCH(int, percent);
        const QImage image = At(percent);
        QCOMPARE(image.size(), QSize(217, 17));
        for (int x = 0; x < 217; ++x) {
            QCOMPARE(image.pixel(x, 0), black);
            QCOMPARE(image.pixel(x, 16), black);
        }
        for (int y = 0; y < 17; ++y) {
            QCOMPARE(image.pixel(0, y), black);
            QCOMPARE(image.pixel(216, y), black);
        }
        // Every inner pixel is the back or bar colour, or exactly its inversion.
        QCOMPARE(CountInner(image).other, 0);
    }

    // Bar ends: F = trunc(216 * percent / 100) gives a bar over x 1..F-1.
    void barEndsWhereTheFormulaPutsIt_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("lastBarColumn");
        // The bar is empty, so no column from 1 on may be blue.
        QTest::newRow("0%") << 0 << 0;
        // 216 * 6 / 100 is 12.96, cut to 12, so the last bar column is 11. Rounding would give 12
        // instead.
        QTest::newRow("6%") << 6 << 11;
        // 216 * 50 / 100 is 108, which makes 107 the last bar column.
        QTest::newRow("50%") << 50 << 107;
        // F is 216, so the bar fills every inner column up to 215.
        QTest::newRow("100%") << 100 << 215;
    }

    void barEndsWhereTheFormulaPutsIt()
    {
        QFETCH(int, percent);
        QFETCH(int, lastBarColumn);
        const QImage image = At(percent);
        // Row 15 lies below the text, which is 13 pixels high from row 1.
        for (int x = 1; x <= 215; ++x)
            QCOMPARE(image.pixel(x, 15), x <= lastBarColumn ? blue : white);
    }

    // Checks the colours at the two ends of the range, where only one background exists, and then
    // at a value where the bar ends beneath the text.
    void textInvertsWhatLiesBeneath()
    {
        const Counts empty = CountInner(At(0));
        QVERIFY(empty.black > 0);
        QCOMPARE(empty.yellow + empty.blue, 0);

        const Counts full = CountInner(At(100));
        QVERIFY(full.yellow > 0);
        QCOMPARE(full.black + full.white, 0);

        // At 50 % the bar ends under the text: yellow letters on its left, black on its right.
        const QImage half = At(50);
        // Column 107 is the last one of the bar at 50 %, so the two counts split the image exactly
        // at its end.
        QVERIFY(CountInner(half, 1, 107).yellow > 0);
        QVERIFY(CountInner(half, 108).black > 0);
    }

    // Over white, the inverted letters are exactly the letters drawn plainly in black, unsmoothed:
    // inversion touches the glyphs' own pixels and no more (smoothed glyphs would turn into blots).
    void lettersAreTheUnsmoothedGlyphs()
    {
        const QImage image = At(0);
        QImage reference(image.size(), QImage::Format_RGB32);
        reference.fill(Qt::white);
        QFont font = gauge->font();
        // Smoothing has to be off here as well, or the reference would hold grey edge pixels that
        // a plain inversion cannot produce.
        font.setStyleStrategy(QFont::NoAntialias);
        const QFontMetrics metrics(font);
        QPainter painter(&reference);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // drawText takes the baseline, hence the ascent on top of the upper edge. With a text
        // height of 13, the upper edge is (16 - 13) / 2 = 1, cut down from 1.5.
        painter.drawText((216 - metrics.horizontalAdvance("0%")) / 2,
                         (16 - metrics.height()) / 2 + metrics.ascent(), "0%");
        painter.end();
        for (int y = 1; y <= 15; ++y)
            for (int x = 1; x <= 215; ++x)
                QCOMPARE(image.pixel(x, y), reference.pixel(x, y));
    }

    void textIsCentred()
    {
        const QImage image = At(0);
        // Each bound starts beyond the opposite edge, so the first black pixel found sets all
        // four.
        int left = 217, right = -1, top = 17, bottom = -1;
        for (int y = 1; y <= 15; ++y)
            for (int x = 1; x <= 215; ++x)
                if (image.pixel(x, y) == black) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        const QFontMetrics metrics(gauge->font());
        const int advance = metrics.horizontalAdvance(QStringLiteral("0%"));
        // Rounds down like the gauge's own placing; the letters may use the columns from here up
        // to, but not including, textLeft + advance.
        const int textLeft = (216 - advance) / 2;
        QVERIFY2(left >= textLeft && right < textLeft + advance,
                 qPrintable(QString("%1..%2").arg(left).arg(right)));
        // A text 13 pixels high that starts in row 1 ends in row 13, which leaves rows 14 and 15
        // free.
        QVERIFY(top >= 1 && bottom <= 13);
    }

    void progressIsHeldWithinItsRange()
    {
        // 99 + 7 would be 106 and is held at 100. Taking off 250 then stops at 0 and not at -150.
        gauge->AddProgress(99);
        gauge->AddProgress(7);
        QCOMPARE(gauge->Progress(), 100);
        gauge->AddProgress(-250);
        QCOMPARE(gauge->Progress(), 0);
        // Every fourth of the 16 steps adds 7 and the others 6: 12 * 6 + 4 * 7 = 72 + 28 = 100, so
        // the sum reaches the end exactly, without relying on the limit.
        for (int answer = 1; answer <= 16; ++answer)
            gauge->AddProgress(answer % 4 == 0 ? 7 : 6);
        QCOMPARE(gauge->Progress(), 100);
        QCOMPARE(gauge->PercentDone(), 100);
    }

    void neverTakesTheFocus() { QCOMPARE(gauge->focusPolicy(), Qt::NoFocus); }
};

// Widgets need an application object, so the main function without one that serves tests of plain
// functions would not do here.
GATEDRILL_QTEST_MAIN(GaugeTest)
#include "gauge_test.moc"
