// SPDX-License-Identifier: GPL-3.0-or-later
#include "icon.h"
#include "icon_pixels.h"
#include "qt/native.h"
#include "qt_test_main.h"

#include <QProcess>
#include <QTemporaryDir>

// The window's icon, the installed PNGs and the installed SVG are one picture.
class IconTest : public QObject {
    Q_OBJECT

    const QString themeDir = qEnvironmentVariable("GATEDRILL_ICON_DIR");

    // The icon as a window shows it, from the pixels compiled into the programs.
    static QIcon WindowIcon()
    {
        // The form lives only for this call. QIcon is returned by value and shares its pixel data,
        // so the icon outlasts the form.
        TForm form({10, 10});
        form.SetIcon(GateIconImages());
        return Widget(&form)->windowIcon();
    }

    // Counts a pixel once, however many of its channels differ, and only when a difference exceeds
    // the tolerance: at 48, a gap of 48 passes and 49 counts. The loops run over a's size, so b
    // must be at least as large.
    static int Differing(const QImage& a, const QImage& b, int tolerance)
    {
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                differing += std::abs(qRed(p) - qRed(q)) > tolerance ||
                             std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                             std::abs(qBlue(p) - qBlue(q)) > tolerance ||
                             std::abs(qAlpha(p) - qAlpha(q)) > tolerance;
            }
        return differing;
    }

private slots:
    void windowIconIsTheDrawnPicture()
    {
        const QImage fromIcon =
            WindowIcon().pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32);
        // Both sides are converted to one format because QImages of different formats compare
        // unequal even when their pixels match.
        QCOMPARE(fromIcon, RenderGateIcon(64).convertToFormat(QImage::Format_ARGB32));
    }

    // The pixels compiled into the programs are the drawing at each size the window offers.
    void windowIconHoldsTheDrawnPictureAtEachSize_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 32, 48, 64})
            QTest::addRow("%d", size) << size;
    }

    void windowIconHoldsTheDrawnPictureAtEachSize()
    {
        QFETCH(int, size);
        const QIcon icon = WindowIcon();
        // QIcon may scale a larger picture down to the requested size, so this checks that the
        // size itself is stored.
        QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        QCOMPARE(icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32),
                 RenderGateIcon(size).convertToFormat(QImage::Format_ARGB32));
    }

    void installedPngsAreTheDrawnPicture_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%d", size) << size;
    }

    void installedPngsAreTheDrawnPicture()
    {
        QFETCH(int, size);
        // The single arg(size) fills both %2 places: 22 gives 22x22.
        const QImage installed(
            QStringLiteral("%1/%2x%2/apps/gatedrill.png").arg(themeDir).arg(size));
        // A file that is missing or unreadable leaves a null image, reported here before the
        // pixels are compared.
        QVERIFY(!installed.isNull());
        QCOMPARE(installed.convertToFormat(QImage::Format_ARGB32),
                 RenderGateIcon(size).convertToFormat(QImage::Format_ARGB32));
    }

    // Another renderer's smoothing differs along the edges; anything more is another picture.
    void svgIsTheSamePicture()
    {
        QTemporaryDir scratch;
        const QString png = scratch.filePath("svg.png");
        // Waits for the converter to finish. The result is negative if it cannot start or crashes,
        // so a machine without it fails the test.
        const int status =
            QProcess::execute("rsvg-convert", {"-w", "128", "-h", "128", "-o", png,
                                               themeDir + "/scalable/apps/gatedrill.svg"});
        QCOMPARE(status, 0);
        const QImage rendered = QImage(png).convertToFormat(QImage::Format_ARGB32);
        const QImage drawn = RenderGateIcon(128).convertToFormat(QImage::Format_ARGB32);
        // Must precede the count: an unreadable PNG has size 0x0, and Differing would find no
        // differences in it.
        QCOMPARE(rendered.size(), drawn.size());
        // Integer division makes the limit 16384 / 100 = 163, so at most 162 pixels may differ.
        QVERIFY2(Differing(rendered, drawn, 48) < 128 * 128 / 100,
                 qPrintable(QString::number(Differing(rendered, drawn, 48))));
    }
};

GATEDRILL_QTEST_MAIN(IconTest)
#include "icon_test.moc"
