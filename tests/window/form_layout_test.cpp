// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend_harness.h"
#include "fonts.h"
#include "form1.h"
#include "form_controls.h"
#include "form_layout_cases.h"
#include "qt/native.h"
#include "qt_test_main.h"
#include "qt_values.h"

#include <QAccessible>
#include <QFontInfo>

namespace {

// qRgb sets the alpha to 255, as QColor::rgb() does, so the two can be compared directly.
QRgb ToQRgb(Rgb colour)
{
    return qRgb(colour.Red, colour.Green, colour.Blue);
}

QRgb FormRgb()
{
    return ToQRgb(Expected().Color);
}

} // namespace

// Compares the window with the expected layout from both sides: the Qt widgets, found by object
// name, and the form's faces, which Widget() maps to those widgets. Most checks read the window as
// it opens; those of the keys and of the gauge's value change it first, which is why each test
// function gets a new one.
class FormLayoutTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Harness> harness;
    // Owned by the harness; init() renews it together with the harness.
    TForm1* form = nullptr;
    // Read by iteration and also by control index, as in layout[Edit1]. The names are passed on as
    // C strings, so they have to end in a null character.
    const ExpectedControls layout = ExpectedLayout();

    // Null if no widget below the client area has that object name, so callers verify the result
    // before using it.
    QWidget* Control(const char* name) { return Widget(form)->Client().findChild<QWidget*>(name); }
    // The control of the window's face that the named widget stands for.
    TControl* FaceOf(const QWidget* control)
    {
        for (TControl* face : ControlsOf(*form))
            if (Widget(face) == control)
                return face;
        // Reached when a widget has no face, which the layout test reports as a failure.
        return nullptr;
    }
    QWidget* Focused() { return QApplication::focusWidget(); }

    // Built from the form's faces and not from the client's children, in the order ControlsOf
    // gives.
    std::vector<QWidget*> AllControls()
    {
        std::vector<QWidget*> controls;
        for (TControl* face : ControlsOf(*form))
            controls.push_back(Widget(face));
        return controls;
    }

private slots:
    void init()
    {
        harness = std::make_unique<Harness>();
        QVERIFY(harness->Open());
        form = &harness->Form();
    }

#define CASE(name) SHARED_CASE(form_layout, name)
#define TABLE_CASE(name, rows) SHARED_TABLE_CASE(form_layout, name, rows)
    FORM_LAYOUT_CASES(CASE)
    FORM_LAYOUT_TABLE_CASES(TABLE_CASE)
#undef CASE
#undef TABLE_CASE

    void controlsStandWhereTheLayoutPutsThem_data()
    {
        // The order and types of these columns must match the values streamed into each row below,
        // and the names and types those of the QFETCH lines in the test.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QSize>("size");
        // Filled for labels and buttons only. Edits must be empty, and the gauge and the image
        // have no text to compare.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        // Labels measure their own size from the text (checked below), so theirs is not compared.
        for (const ExpectedControl& c : layout)
            QTest::newRow(c.Name.data())
                << ToQString(c.Name) << ToQString(c.Class) << QPoint(c.Left, c.Top)
                << QSize(c.Width, c.Height)
                << (c.IsLabel() || c.IsButton() ? ToQString(c.Text) : QString()) << c.Shown;
    }

    // Runs once for each control of the layout. The widget's Qt type picks the branch, and there
    // the expected class name and the type of the face must both agree with it, so a control built
    // as the wrong kind fails even if it stands in the right place.
    void controlsStandWhereTheLayoutPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QPoint, place);
        QFETCH(QSize, size);
        QFETCH(QString, text);
        QFETCH(bool, shown);
        QWidget* control = Control(qPrintable(name));
        QVERIFY(control);
        QCOMPARE(control->pos(), place);
        QCOMPARE(control->isVisible(), shown);
        QVERIFY(control->isEnabled());
        QVERIFY(FaceOf(control));
        if (auto* label = dynamic_cast<QtLabel*>(control)) {
            QCOMPARE(className, QString("TLabel"));
            QVERIFY(dynamic_cast<TLabel*>(FaceOf(control)));
            QCOMPARE(label->text(), text);
            // A label is exactly as large as its text in its own font. An empty one keeps the
            // width of a space, so its width does not fall to zero.
            const QFontMetrics metrics(label->font());
            QCOMPARE(label->size(), QSize(metrics.horizontalAdvance(text.isEmpty() ? " " : text),
                                          metrics.height()));
        } else if (auto* edit = dynamic_cast<QtEdit*>(control)) {
            QCOMPARE(className, QString("TEdit"));
            QVERIFY(dynamic_cast<TEdit*>(FaceOf(control)));
            QCOMPARE(control->size(), size);
            QVERIFY(edit->text().isEmpty());
            QVERIFY(!edit->isReadOnly());
        } else if (auto* button = dynamic_cast<QtButton*>(control)) {
            // Both button classes are shown by a QtButton, so only the face tells them apart.
            QCOMPARE(className,
                     QString(dynamic_cast<TBitBtn*>(FaceOf(control)) ? "TBitBtn" : "TButton"));
            QCOMPARE(control->size(), size);
            QCOMPARE(button->text(), text);
            QVERIFY(!button->isDefault() && !button->autoDefault());
        } else {
            QCOMPARE(className, QString(dynamic_cast<QtGauge*>(control) ? "TGauge" : "TImage"));
            QVERIFY(dynamic_cast<QtGauge*>(control)
                        ? dynamic_cast<TGauge*>(FaceOf(control)) != nullptr
                        : dynamic_cast<TImage*>(FaceOf(control)) != nullptr);
            // The checks above treat whatever is not a gauge as an image; this one rejects a
            // widget that is neither.
            QVERIFY(dynamic_cast<QtGauge*>(control) || dynamic_cast<QtImage*>(control));
            QCOMPARE(control->size(), size);
        }
    }

    void fieldsFollowTheTable()
    {
        QCOMPARE(AllControls().size(), 20u);
        // With the client area as direct parent of all controls, their positions share one origin,
        // which the comparison of their geometries in the overlap test relies on.
        for (QWidget* control : AllControls())
            QCOMPARE(control->parentWidget(), &Widget(form)->Client());
        QCOMPARE(Widget(form->Gauge1)->Progress(), 0);
    }

    void noTwoControlsOverlapAndAllFitTheExtent()
    {
        // Hidden controls are included, so a label that appears later cannot cover another control
        // either.
        const std::vector<QWidget*> controls = AllControls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            QVERIFY(QRect(0, 0, LayoutExtent().Width, LayoutExtent().Height)
                        .contains(controls[i]->geometry()));
            // Starting at i + 1 takes each pair once and never compares a control with itself: 20
            // controls give 190 pairs.
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                QVERIFY2(
                    !controls[i]->geometry().intersects(controls[j]->geometry()),
                    qPrintable(controls[i]->objectName() + " and " + controls[j]->objectName()));
        }
        // The view is at least as large as the extent, so the window opens with room for every
        // control without scrolling.
        QVERIFY(Widget(form)->viewport()->width() >= LayoutExtent().Width &&
                Widget(form)->viewport()->height() >= LayoutExtent().Height);
    }

    void windowIsTheVariants()
    {
        QCOMPARE(Widget(form)->windowTitle(), QString::fromUtf8(Expected().WindowCaption.data()));
        QCOMPARE(Widget(form)->Client().palette().color(QPalette::Window).rgb(), FormRgb());
        QCOMPARE(Widget(form->Label7)->text(), QString::fromUtf8(Expected().VariantLabel.data()));
        QVERIFY(!Widget(form)->windowIcon().isNull());
    }

    void facesAreTheOnesAskedFor()
    {
        // The stand-ins for the faces asked for, DejaVu Sans Condensed and DejaVu Serif, whose
        // capitals stand as high as the lettering's sizes reckon.
        const QString sans = QStringLiteral("DejaVu Sans Condensed");
        const QString serif = QStringLiteral("DejaVu Serif");
        // QFontInfo tells which face was really found, whereas QFont would only repeat the family
        // asked for. A missing font therefore fails here and not as a puzzling difference in sizes
        // elsewhere.
        QCOMPARE(QFontInfo(Widget(form->Edit1)->font()).family(), sans);
        QCOMPARE(QFontInfo(Widget(form->Label7)->font()).family(), sans);
        QVERIFY(QFontInfo(Widget(form->Label7)->font()).italic() &&
                QFontInfo(Widget(form->Label7)->font()).bold());
        QCOMPARE(QFontInfo(ToQFont(LetteringFont(12))).family(), serif);
        QVERIFY(QFontInfo(ToQFont(LetteringFont(12))).italic());
        QFont measured(serif);
        measured.setItalic(true);
        // At 1000 pixels to the em, the capital height divided by 1000 is the ratio itself, and
        // the tolerance of 0.002 amounts to 2 pixels.
        measured.setPixelSize(1000);
        QVERIFY(std::abs(QFontMetricsF(measured).capHeight() / 1000 - CapitalsPerEm(SerifFace)) <
                0.002);
        QCOMPARE(QFontMetrics(Widget(form)->font()).height(), 13);
        QCOMPARE(Widget(form->Edit1)->height(), layout[Edit1].Height);
    }

    // Each label's lettering in the colour that the layout gives it; its size, weight and slant
    // are the shared FontsAreTheLayouts'.
    void labelInkIsTheLayouts()
    {
        for (const ExpectedControl& c : layout) {
            // Font and its colour are both optional. A label without either has no colour to
            // compare, and the dereference below depends on this check.
            if (!c.IsLabel() || !c.Font || !c.Font->Colour)
                continue;
            const QWidget* control = Control(c.Name.data());
            QVERIFY2(control, c.Name.data());
            QCOMPARE(control->palette().color(QPalette::WindowText).rgb(), ToQRgb(*c.Font->Colour));
        }
    }

    // These keys can move the focus in a Qt window; pressed in an edit they must leave it there.
    void ctrlTabAndArrowsInAnEditKeepTheFocus()
    {
        Widget(form->Edit1)->setText("10");
        QTest::keyClick(Widget(form->Edit1), Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(Widget(form->Edit1), Qt::Key_Right);
        QTest::keyClick(Widget(form->Edit1), Qt::Key_Down);
        QCOMPARE(Focused(), Widget(form->Edit1));
    }

    void screenReaderSeesRolesAndRussianNames()
    {
        // The names are what is spoken, not the object names. Edits show no caption of their own,
        // so Edit6 has to be given the same words as Label9 shows.
        struct Case {
            QWidget* control;
            QAccessible::Role role;
            QString name;
        };
        const Case cases[] = {
            {Widget(form->Edit1), QAccessible::EditableText, "X1"},
            {Widget(form->Edit4), QAccessible::EditableText, "X4"},
            {Widget(form->Edit5), QAccessible::EditableText, "Y"},
            {Widget(form->Edit6), QAccessible::EditableText, "Осталось вопросов"},
            {Widget(form->BitBtn1), QAccessible::Button, "Старт"},
            {Widget(form->Gauge1), QAccessible::ProgressBar, "% правильных ответов"},
            {Widget(form->Image1), QAccessible::Graphic, "Схема"},
            {Widget(form->Label7), QAccessible::StaticText,
             QString::fromUtf8(Expected().VariantLabel.data())},
            {Widget(form->Label9), QAccessible::StaticText, "Осталось вопросов"},
        };
        for (const Case& c : cases) {
            // Qt owns and caches the interface, so it is not deleted here.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(c.control);
            QVERIFY(accessible);
            QCOMPARE(accessible->role(), c.role);
            QCOMPARE(accessible->text(QAccessible::Name), c.name);
        }
        // The gauge starts at 0, so adding 19 must make the accessible value 19 as well.
        Widget(form->Gauge1)->AddProgress(19);
        QCOMPARE(QAccessible::queryAccessibleInterface(Widget(form->Gauge1))
                     ->valueInterface()
                     ->currentValue()
                     .toInt(),
                 19);
        // The name only says what the picture is; the circuit itself is put into words in the
        // description.
        QCOMPARE(QAccessible::queryAccessibleInterface(Widget(form->Image1))
                     ->text(QAccessible::Description),
                 QString::fromUtf8(Expected().CircuitDescription.data()));
    }
};

GATEDRILL_QTEST_MAIN(FormLayoutTest)
#include "form_layout_test.moc"
