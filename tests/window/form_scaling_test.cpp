// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend_harness.h"
#include "form1.h"
#include "form_controls.h"
#include "form_scaling_cases.h"
#include "qt/native.h"
#include "qt_test_main.h"
#include "rendered_circuit.h"

// Run with QT_SCALE_FACTOR=2: the whole window doubles, and the circuit and the gauge are drawn
// at the screen's resolution, not enlarged from a 1x bitmap.
namespace {

// Pixels of a 1x image whose 3 x 3 neighbourhood is one colour: away from every edge, so their
// 2 x 2 blocks at double scale must be that colour whatever the smoothing of edges.
template <class Check> int ForEachSolidPixel(const QImage& image, Check check)
{
    int count = 0;
    for (int y = 1; y + 1 < image.height(); ++y)
        for (int x = 1; x + 1 < image.width(); ++x) {
            const QRgb colour = image.pixel(x, y);
            bool solid = true;
            for (int dy = -1; dy <= 1 && solid; ++dy)
                for (int dx = -1; dx <= 1 && solid; ++dx)
                    solid = image.pixel(x + dx, y + dy) == colour;
            if (solid) {
                check(x, y, colour);
                ++count;
            }
        }
    return count;
}

} // namespace

class FormScalingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    QImage doubled; // the client area at device resolution
    std::unique_ptr<ScaledPictureHarness> harness;

    QRgb At(QPoint logical, QPoint device = {}) { return doubled.pixel(logical * 2 + device); }

private slots:
    void initTestCase()
    {
        form = std::make_unique<TForm1>();
        Widget(form.get())->show();
        QVERIFY(QTest::qWaitForWindowActive(Widget(form.get())));
        QCOMPARE(Widget(form.get())->devicePixelRatioF(), 2.0);
        doubled = Widget(form.get())->Client().grab().toImage();
        harness = std::make_unique<ScaledPictureHarness>(*form, doubled);
    }

#define CASE(name) SHARED_CASE(form_scaling, name)
    FORM_SCALING_CASES(CASE)
#undef CASE

    void layoutKeepsItsProportions()
    {
        const ExpectedControls layout = ExpectedLayout();
        const auto controls = ControlsOf(*form);
        for (int c = 0; c < ControlCount; ++c)
            if (!layout[c].IsLabel())
                QCOMPARE(Widget(controls[c])->geometry(),
                         QRect(layout[c].Left, layout[c].Top, layout[c].Width, layout[c].Height));
        QVERIFY(doubled.width() >= 2 * LayoutExtent().Width &&
                doubled.height() >= 2 * LayoutExtent().Height);
        const QRgb formColour =
            qRgb(Expected().Color.Red, Expected().Color.Green, Expected().Color.Blue);
        const QPoint image(layout[Image1].Left, layout[Image1].Top);
        QCOMPARE(At(image + QPoint(359, 60)), formColour);
        QCOMPARE(At(image + QPoint(360, 60), {1, 1}), formColour);
        const Rgb box = *layout[Label1].Background;
        const QRgb boxColour = qRgb(box.Red, box.Green, box.Blue);
        QCOMPARE(At(Widget(form->Label1)->geometry().topLeft()), boxColour);
        QCOMPARE(At(Widget(form->Label1)->geometry().topRight(), {1, 0}), boxColour);
        QCOMPARE(At(Widget(form->Label1)->geometry().topRight() + QPoint(1, 0)), formColour);
    }

    // Lettering drawn at device resolution differs from an enlarged 1x bitmap of it.
    void letteringIsDrawnAtDeviceResolution()
    {
        const QImage single = RenderCircuit(BuiltVariant.Picture);
        const QPoint origin = Widget(form->Image1)->pos();
        const Box box = BuiltVariant.Picture.Names[0].Place;
        int differing = 0;
        for (int y = box.Top; y <= box.Bottom; ++y)
            for (int x = box.Left; x <= box.Right; ++x)
                for (const QPoint device : {QPoint(0, 0), QPoint(1, 1)})
                    differing += At(origin + QPoint(x, y), device) != single.pixel(x, y);
        QVERIFY(differing > 10);
    }

    void gaugeIsTheOneXGaugeAtEveryScaledSolidPixel()
    {
        Widget(form->Gauge1)->AddProgress(50);
        const QImage single = Widget(form->Gauge1)->Render(1.0);
        const QImage twice = Widget(form->Gauge1)->grab().toImage();
        const ExpectedControl designed = ExpectedLayout()[Gauge1];
        QCOMPARE(twice.size(), QSize(2 * designed.Width, 2 * designed.Height));
        // The text is laid out anew at each scale; compare everything around it.
        const int advance =
            QFontMetrics(Widget(form->Gauge1)->font()).horizontalAdvance(QStringLiteral("50%"));
        const int textLeft = (designed.Width - 1 - advance) / 2;
        int mismatches = 0;
        ForEachSolidPixel(single, [&](int x, int y, QRgb colour) {
            if (x >= textLeft - 2 && x <= textLeft + advance + 2)
                return;
            mismatches +=
                twice.pixel(2 * x, 2 * y) != colour || twice.pixel(2 * x + 1, 2 * y + 1) != colour;
        });
        QCOMPARE(mismatches, 0);
        for (int x = 0; x < 2 * designed.Width; x += 7) {
            QCOMPARE(twice.pixel(x, 0), qRgb(0, 0, 0));
            QCOMPARE(twice.pixel(x, 1), qRgb(0, 0, 0));
        }
    }
};

GATEDRILL_QTEST_MAIN(FormScalingTest)
#include "form_scaling_test.moc"
