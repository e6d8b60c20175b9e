// SPDX-License-Identifier: GPL-3.0-or-later
#include "expected_variant.h"
#include "fonts.h"
#include "form1.h"
#include "qt_test_main.h"

#include <QAccessible>
#include <QFontInfo>

namespace {

QRgb FormRgb()
{
    return qRgb(Expected().Color.Red, Expected().Color.Green, Expected().Color.Blue);
}

} // namespace

class FormLayoutTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    QWidget* Control(const char* name) { return form->Client().findChild<QWidget*>(name); }
    QImage Client() { return form->Client().grab().toImage(); }
    QWidget* Focused() { return QApplication::focusWidget(); }

    std::vector<QWidget*> AllControls()
    {
        return {form->Edit1,   form->Edit2,  form->Edit3,   form->Edit4,  form->Label1,
                form->Label2,  form->Label3, form->Label4,  form->Label5, form->BitBtn1,
                form->BitBtn2, form->Label6, form->Button1, form->Edit5,  form->Image1,
                form->Label7,  form->Gauge1, form->Label8,  form->Label9, form->Edit6};
    }

private slots:
    void init()
    {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void controlsStandWhereTheLayoutPutsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        auto row = [](const char* name, const char* cls, QPoint place, QSize size, QString text,
                      bool shown) {
            QTest::newRow(name) << QString(name) << QString(cls) << place << size << text << shown;
        };
        // Labels measure their own size from the text (checked below), so they have none here;
        // edit boxes are as high as the font makes them and buttons 75 x 25 by their class.
        const QSize label;
        row("Label1", "TLabel", {80, 288}, label, "X1", true);
        row("Label2", "TLabel", {120, 288}, label, "X2", true);
        row("Label3", "TLabel", {160, 288}, label, "X3", true);
        row("Label4", "TLabel", {200, 288}, label, "X4", true);
        row("Label5", "TLabel", {304, 288}, label, "Y", true);
        row("Label6", "TLabel", {8, 0}, label, "", true);
        row("Image1", "TImage", {0, 40}, {361, 241}, "", true);
        row("Label7", "TLabel", {384, 64}, label, QString::fromUtf8(Expected().VariantLabel.data()),
            true);
        row("Gauge1", "TGauge", {368, 152}, {217, 17}, "", true);
        row("Label8", "TLabel", {392, 120}, label, "% правильных ответов", true);
        row("Label9", "TLabel", {416, 216}, label, "Осталось вопросов", true);
        row("Edit1", "TEdit", {72, 312}, {33, 21}, "", true);
        row("Edit2", "TEdit", {112, 312}, {33, 21}, "", true);
        row("Edit3", "TEdit", {152, 312}, {33, 21}, "", true);
        row("Edit4", "TEdit", {192, 312}, {33, 21}, "", true);
        row("BitBtn1", "TBitBtn", {448, 312}, {75, 25}, "Старт", true);
        row("BitBtn2", "TBitBtn", {352, 312}, {75, 25}, "Ответ", false);
        row("Button1", "TButton", {448, 24}, {75, 25}, "Выход", false);
        row("Edit5", "TEdit", {288, 312}, {41, 21}, "", true);
        row("Edit6", "TEdit", {464, 240}, {25, 21}, "", true);
    }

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
        if (auto* label = dynamic_cast<TLabel*>(control)) {
            QCOMPARE(className, QString("TLabel"));
            QCOMPARE(label->text(), text);
            const QFontMetrics metrics(label->font());
            QCOMPARE(label->size(), QSize(metrics.horizontalAdvance(text.isEmpty() ? " " : text),
                                          metrics.height()));
        } else if (auto* edit = dynamic_cast<TEdit*>(control)) {
            QCOMPARE(className, QString("TEdit"));
            QCOMPARE(control->size(), size);
            QVERIFY(edit->text().isEmpty());
            QVERIFY(!edit->isReadOnly());
        } else if (auto* button = dynamic_cast<TButton*>(control)) {
            QCOMPARE(className, QString(dynamic_cast<TBitBtn*>(control) ? "TBitBtn" : "TButton"));
            QCOMPARE(control->size(), size);
            QCOMPARE(button->text(), text);
            QVERIFY(!button->isDefault() && !button->autoDefault());
        } else {
            QCOMPARE(className, QString(dynamic_cast<TGauge*>(control) ? "TGauge" : "TImage"));
            QVERIFY(dynamic_cast<TGauge*>(control) || dynamic_cast<TImage*>(control));
            QCOMPARE(control->size(), size);
        }
    }

    void fieldsFollowTheTable()
    {
        QCOMPARE(AllControls().size(), 20u);
        for (QWidget* control : AllControls())
            QCOMPARE(control->parentWidget(), &form->Client());
        QCOMPARE(form->Gauge1->Progress(), 0);
    }

    void noTwoControlsOverlapAndAllFitTheExtent()
    {
        const std::vector<QWidget*> controls = AllControls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            QVERIFY(QRect(0, 0, 585, 337).contains(controls[i]->geometry()));
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                QVERIFY2(
                    !controls[i]->geometry().intersects(controls[j]->geometry()),
                    qPrintable(controls[i]->objectName() + " and " + controls[j]->objectName()));
        }
        QVERIFY(form->viewport()->width() >= 585 && form->viewport()->height() >= 337);
    }

    void windowIsTheVariants()
    {
        QCOMPARE(form->windowTitle(), QString::fromUtf8(Expected().WindowCaption.data()));
        QCOMPARE(form->Client().palette().color(QPalette::Window).rgb(), FormRgb());
        QCOMPARE(form->Label7->text(), QString::fromUtf8(Expected().VariantLabel.data()));
        QVERIFY(!form->windowIcon().isNull());
    }

    void facesAreTheOnesAskedFor()
    {
        QCOMPARE(QFontInfo(form->Edit1->font()).family(), SansFace);
        QCOMPARE(QFontInfo(form->Label7->font()).family(), SansFace);
        QVERIFY(QFontInfo(form->Label7->font()).italic() && QFontInfo(form->Label7->font()).bold());
        QCOMPARE(QFontInfo(LetteringFont(12)).family(), SerifFace);
        QVERIFY(QFontInfo(LetteringFont(12)).italic());
        QFont serif(SerifFace);
        serif.setItalic(true);
        serif.setPixelSize(1000);
        QVERIFY(std::abs(QFontMetricsF(serif).capHeight() / 1000 - SerifCapitalsPerEm) < 0.002);
        QCOMPARE(QFontMetrics(form->font()).height(), 13);
        QCOMPARE(form->Edit1->height(), 21);
    }

    // Coloured label boxes end exactly where their text does; the window shows around them.
    void labelColoursAndTheWindowsColour()
    {
        const QImage client = Client();
        struct Box {
            QWidget* label;
            QRgb colour;
        };
        for (const Box& box :
             {Box{form->Label1, qRgb(0, 255, 255)}, Box{form->Label5, qRgb(0, 255, 0)},
              Box{form->Label8, qRgb(255, 255, 0)}, Box{form->Label7, FormRgb()},
              Box{form->Label9, FormRgb()}, Box{form->Label6, FormRgb()}}) {
            const QRect g = box.label->geometry();
            QCOMPARE(client.pixel(g.topLeft()), box.colour);
            QCOMPARE(client.pixel(g.topRight()), box.colour);
            QCOMPARE(client.pixel(g.right() + 1, g.top()), FormRgb());
            QCOMPARE(client.pixel(g.left(), g.bottom() + 1), FormRgb());
        }
        // The strip right of the 359-pixel picture inside the 361-pixel picture area.
        for (int y : {41, 150, 280}) {
            QCOMPARE(client.pixel(359, y), FormRgb());
            QCOMPARE(client.pixel(360, y), FormRgb());
        }
        QCOMPARE(client.pixel(358, 41), qRgb(192, 192, 192));
        QCOMPARE(client.pixel(0, 280), qRgb(192, 192, 192));
        QCOMPARE(client.pixel(368, 152), qRgb(0, 0, 0)); // the gauge's ring
        QCOMPARE(client.pixel(370, 167), qRgb(255, 255, 255));
    }

    void focusStartsInEdit1AndTabSkipsHiddenButtons()
    {
        QCOMPARE(Focused(), form->Edit1);
        const std::vector<QWidget*> forward = {form->Edit2, form->Edit3, form->Edit4, form->BitBtn1,
                                               form->Edit5, form->Edit6, form->Edit1};
        for (QWidget* next : forward) {
            QTest::keyClick(Focused(), Qt::Key_Tab);
            QCOMPARE(Focused(), next);
        }
        const std::vector<QWidget*> backward = {form->Edit6, form->Edit5, form->BitBtn1,
                                                form->Edit4};
        for (QWidget* previous : backward) {
            QTest::keyClick(Focused(), Qt::Key_Backtab);
            QCOMPARE(Focused(), previous);
        }
    }

    // Coming back from another window returns the focus to the control that had it; with no
    // control focused, to the first in the tab order.
    void focusReturnsWhenTheWindowIsActiveAgain()
    {
        QWidget other;
        auto leaveAndComeBack = [&] {
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
        };
        form->Edit3->setFocus(Qt::TabFocusReason);
        leaveAndComeBack();
        QCOMPARE(Focused(), form->Edit3);

        form->BitBtn1->setFocus(Qt::TabFocusReason);
        form->BitBtn1->SetEnabled(false);
        QCOMPARE(Focused(), nullptr);
        leaveAndComeBack();
        QCOMPARE(Focused(), form->Edit1);
    }

    void ctrlTabAndArrowsInAnEditKeepTheFocus()
    {
        form->Edit1->setText("10");
        QTest::keyClick(form->Edit1, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(form->Edit1, Qt::Key_Right);
        QTest::keyClick(form->Edit1, Qt::Key_Down);
        QCOMPARE(Focused(), form->Edit1);
    }

    void arrowsOnAButtonMoveAlongTheTabOrder()
    {
        form->BitBtn1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->BitBtn1, Qt::Key_Right);
        QCOMPARE(Focused(), form->Edit5);
        form->BitBtn1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->BitBtn1, Qt::Key_Down);
        QCOMPARE(Focused(), form->Edit5);
        form->BitBtn1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->BitBtn1, Qt::Key_Left);
        QCOMPARE(Focused(), form->Edit4);
        form->BitBtn1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->BitBtn1, Qt::Key_Up);
        QCOMPARE(Focused(), form->Edit4);
    }

    // An edit box entered from the keyboard or by the program selects its whole text, so that
    // what is typed replaces it; entered by a click it does not.
    void howTheFocusArrivesDecidesTheSelection_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("selected");
        QTest::newRow("Tab from Edit1") << "Tab"
                                        << "Edit2" << true;
        QTest::newRow("Shift+Tab from Edit3") << "Shift+Tab"
                                              << "Edit2" << true;
        QTest::newRow("Start focusing the answer") << "Start"
                                                   << "Edit5" << true;
        QTest::newRow("a click") << "click"
                                 << "Edit6" << false;
    }

    void howTheFocusArrivesDecidesTheSelection()
    {
        QFETCH(QString, way);
        QFETCH(QString, field);
        QFETCH(bool, selected);
        auto* edit = dynamic_cast<TEdit*>(Control(qPrintable(field)));
        QVERIFY(edit);
        edit->setText("10");
        if (way == "Tab") {
            QTest::keyClick(form->Edit1, Qt::Key_Tab);
        } else if (way == "Shift+Tab") {
            QTest::mouseClick(form->Edit3, Qt::LeftButton, {}, QPoint(5, 10));
            QTest::keyClick(form->Edit3, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (way == "Start") {
            QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        } else {
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, 10));
        }
        QCOMPARE(Focused(), edit);
        QCOMPARE(edit->selectedText(), selected ? QString("10") : QString());
    }

    void screenReaderSeesRolesAndRussianNames()
    {
        struct Case {
            QWidget* control;
            QAccessible::Role role;
            QString name;
        };
        const Case cases[] = {
            {form->Edit1, QAccessible::EditableText, "X1"},
            {form->Edit4, QAccessible::EditableText, "X4"},
            {form->Edit5, QAccessible::EditableText, "Y"},
            {form->Edit6, QAccessible::EditableText, "Осталось вопросов"},
            {form->BitBtn1, QAccessible::Button, "Старт"},
            {form->Gauge1, QAccessible::ProgressBar, "% правильных ответов"},
            {form->Image1, QAccessible::Graphic, "Схема"},
            {form->Label7, QAccessible::StaticText,
             QString::fromUtf8(Expected().VariantLabel.data())},
            {form->Label9, QAccessible::StaticText, "Осталось вопросов"},
        };
        for (const Case& c : cases) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(c.control);
            QVERIFY(accessible);
            QCOMPARE(accessible->role(), c.role);
            QCOMPARE(accessible->text(QAccessible::Name), c.name);
        }
        form->Gauge1->AddProgress(19);
        QCOMPARE(QAccessible::queryAccessibleInterface(form->Gauge1)
                     ->valueInterface()
                     ->currentValue()
                     .toInt(),
                 19);
        QCOMPARE(
            QAccessible::queryAccessibleInterface(form->Image1)->text(QAccessible::Description),
            QString::fromUtf8(Expected().CircuitDescription.data()));
    }

    void typedTextIsKeptInAnyField()
    {
        for (TEdit* edit : {form->Edit1, form->Edit4, form->Edit6}) {
            edit->setFocus();
            QTest::keyClicks(edit, "x 1");
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString("ж"), Qt::NoModifier);
            QCOMPARE(edit->text(), QString("x 1ж"));
        }
    }
};

GATEDRILL_QTEST_MAIN(FormLayoutTest)
#include "form_layout_test.moc"
