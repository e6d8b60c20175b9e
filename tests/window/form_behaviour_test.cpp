// SPDX-License-Identifier: GPL-3.0-or-later
#include "expected_variant.h"
#include "form1.h"
#include "qt/native.h"
#include "qt_test_main.h"
#include "window_activation.h"
#include "window_state.h"

#include <QSignalSpy>

// Whole tests through the real form and its real controls, clicked and typed into as a student
// would; the expected answers come from the digits the window shows and the variant's table.
class FormBehaviourTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    QWidget* Focused() { return QApplication::focusWidget(); }

    void Start() { QTest::mouseClick(Widget(form->BitBtn1), Qt::LeftButton); }

    void Answer(const QString& text)
    {
        Widget(form->Edit5)->setText(text);
        QTest::mouseClick(Widget(form->BitBtn2), Qt::LeftButton);
    }

private slots:
    void init()
    {
        form = std::make_unique<TForm1>();
        Widget(form.get())->show();
        QVERIFY(QTest::qWaitForWindowActive(Widget(form.get())));
    }

    void startShowsTheFirstQuestion()
    {
        CHECK_STATE(*form, WindowState::Ready);
        QCOMPARE(Focused(), Widget(form->Edit1));
        Start();
        CHECK_STATE(*form, WindowState::Testing);
        QCOMPARE(Widget(form->Edit6)->text(), QString("16"));
        QCOMPARE(Focused(), Widget(form->Edit5));
    }

    void wholeTest_data()
    {
        QTest::addColumn<QString>("strategy");
        QTest::addColumn<int>("gauge");
        QTest::addColumn<QString>("grade");
        const int always0 = Expected().RightWhenAlways0;
        const int always1 = Expected().RightWhenAlways1;
        QTest::newRow("all right") << "right" << 100 << "Ваша оценка - 5";
        QTest::newRow("all wrong") << "wrong" << 0 << "Ваша оценка - 2";
        QTest::newRow("always 0") << "0" << -1
                                  << QString::fromUtf8(GradeText(always0).data(),
                                                       GradeText(always0).size());
        QTest::newRow("always 1") << "1" << -1
                                  << QString::fromUtf8(GradeText(always1).data(),
                                                       GradeText(always1).size());
        QTest::newRow("always empty") << "" << 0 << "Ваша оценка - 2";
    }

    void wholeTest()
    {
        QFETCH(QString, strategy);
        QFETCH(int, gauge);
        QFETCH(QString, grade);
        Start();
        for (int answer = 1; answer <= 16; ++answer) {
            QCOMPARE(Widget(form->Edit6)->text(), QString::number(17 - answer));
            QCOMPARE(Focused(), Widget(form->Edit5));
            const QString text = strategy == "right"   ? RightAnswer(*form)
                                 : strategy == "wrong" ? WrongAnswer(*form)
                                                       : strategy;
            Answer(text);
            if (answer < 16)
                CHECK_STATE(*form, WindowState::Testing);
        }
        CHECK_STATE(*form, WindowState::Graded);
        QCOMPARE(Focused(), nullptr);
        QCOMPARE(Widget(form->Label6)->text(), grade);
        QCOMPARE(Widget(form->Label6)->pos(), QPoint(8, 0));
        QCOMPARE(Widget(form->Label6)->width(),
                 QFontMetrics(Widget(form->Label6)->font()).horizontalAdvance(grade));
        if (gauge >= 0)
            QCOMPARE(Widget(form->Gauge1)->Progress(), gauge);
    }

    // Variant 3 answered with "0" throughout: 13 right, a 4.
    void constantZeroInVariantThree()
    {
        if (BuiltVariant.Number != 3)
            QSKIP("variant 3 only");
        Start();
        for (int answer = 0; answer < 16; ++answer)
            Answer("0");
        QCOMPARE(Widget(form->Label6)->text(), QString("Ваша оценка - 4"));
    }

    void gaugeAddsTheRightAnswersPoints()
    {
        Start();
        Answer(RightAnswer(*form));
        QCOMPARE(Widget(form->Gauge1)->Progress(), 6);
        Answer(WrongAnswer(*form));
        QCOMPARE(Widget(form->Gauge1)->Progress(), 6);
        Answer(RightAnswer(*form));
        Answer(RightAnswer(*form));
        QCOMPARE(Widget(form->Gauge1)->Progress(), 19); // 6 + 0 + 6 + 7
        QCOMPARE(Widget(form->Edit6)->text(), QString("12"));
        QVERIFY(Widget(form->Edit5)->text().isEmpty());
    }

    void textTypedBeforeStartIsTheFirstAnswer()
    {
        Widget(form->Edit5)->setFocus();
        QTest::keyClicks(Widget(form->Edit5), "1");
        Start();
        QCOMPARE(Widget(form->Edit5)->text(), QString("1"));
        QCOMPARE(Widget(form->Edit5)->selectedText(), QString("1"));
        const bool right = RightAnswer(*form) == "1";
        QTest::mouseClick(Widget(form->BitBtn2), Qt::LeftButton);
        QCOMPARE(Widget(form->Gauge1)->Progress(), right ? 6 : 0);
        QCOMPARE(Widget(form->Edit6)->text(), QString("15"));
    }

    // Start clicked while another window is active: Y has its focus once the window is back,
    // with the text typed before selected as focus given by the program selects it.
    void startInAnInactiveWindowSelectsTheTypedAnswer()
    {
        QTest::mouseClick(Widget(form->Edit5), Qt::LeftButton);
        QTest::keyClicks(Widget(form->Edit5), "1x");
        QWidget other;
        ActivateAnotherWindow(*Widget(form.get()), other);
        Start();
        CHECK_STATE(*form, WindowState::Testing);
        ActivateAgain(*Widget(form.get()));
        QCOMPARE(Focused(), Widget(form->Edit5));
        QCOMPARE(Widget(form->Edit5)->selectedText(), QString("1x"));
    }

    // The sixteenth answer clicked while another window is active leaves no control focused,
    // so that the returning window gives the focus to its first control, not to Y.
    void gradedInAnInactiveWindowLeavesNoControlFocused()
    {
        Start();
        for (int answer = 0; answer < 15; ++answer)
            Answer("1");
        QWidget other;
        ActivateAnotherWindow(*Widget(form.get()), other);
        Answer("1");
        CHECK_STATE(*form, WindowState::Graded);
        QCOMPARE(Widget(form.get())->focusWidget(), nullptr);
        ActivateAgain(*Widget(form.get()));
        QCOMPARE(Focused(), Widget(form->Edit1));
    }

    void overwrittenDigitsDoNotChangeTheJudgement()
    {
        Start();
        const QString right = RightAnswer(*form);
        for (QtEdit* edit :
             {Widget(form->Edit1), Widget(form->Edit2), Widget(form->Edit3), Widget(form->Edit4)})
            edit->setText(edit->text() == "1" ? "0" : "1");
        Widget(form->Edit6)->setText("whatever");
        Answer(right);
        QCOMPARE(Widget(form->Gauge1)->Progress(), 6);
        QCOMPARE(Widget(form->Edit6)->text(), QString("15"));
    }

    void anyAnswerTextIsJudgedAndCounted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("space after") << "1 ";
        QTest::newRow("two digits") << "01";
        QTest::newRow("Cyrillic") << "один";
        QTest::newRow("fullwidth digit") << "１";
    }

    void anyAnswerTextIsJudgedAndCounted()
    {
        QFETCH(QString, text);
        Start();
        Answer(text);
        QCOMPARE(Widget(form->Gauge1)->Progress(), 0);
        QCOMPARE(Widget(form->Edit6)->text(), QString("15"));
        QVERIFY(Widget(form->Edit5)->text().isEmpty());
        CHECK_STATE(*form, WindowState::Testing);
    }

    // Enter, Esc and Start's access key in an edit box press no button, in any box, before
    // and during a test: no button is the default or the cancel button.
    void enterAndEscapeInAnEditPressNothing_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("field");
        for (const char* field : {"Edit1", "Edit5", "Edit6"}) {
            QTest::addRow("before the test, %s", field) << false << QString(field);
            QTest::addRow("during the test, %s", field) << true << QString(field);
        }
    }

    void enterAndEscapeInAnEditPressNothing()
    {
        QFETCH(bool, started);
        QFETCH(QString, field);
        if (started)
            Start();
        auto* edit = dynamic_cast<QtEdit*>(Widget(form.get())->Client().findChild<QWidget*>(field));
        QVERIFY(edit);
        QSignalSpy startClicks(Widget(form->BitBtn1), &QPushButton::clicked);
        QSignalSpy answerClicks(Widget(form->BitBtn2), &QPushButton::clicked);
        edit->SetFocus();
        QTest::keyClicks(edit, "1");
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(edit, Qt::Key_Enter);
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(edit->text(), QString("1"));
        QTest::keyClick(edit, Qt::Key_S, Qt::AltModifier); // "С" of "Старт" on a Russian layout
        QCOMPARE(startClicks.count(), 0);
        QCOMPARE(answerClicks.count(), 0);
        QCOMPARE(Focused(), edit);
        if (edit != Widget(form->Edit6))
            QCOMPARE(Widget(form->Edit6)->text(), QString(started ? "16" : ""));
        CHECK_STATE(*form, started ? WindowState::Testing : WindowState::Ready,
                    FieldsAre::TypedInto);
    }

    void keyboardAloneTakesAWholeTest()
    {
        for (int tab = 0; tab < 4; ++tab)
            QTest::keyClick(Focused(), Qt::Key_Tab);
        QCOMPARE(Focused(), Widget(form->BitBtn1));
        QTest::keyClick(Focused(), Qt::Key_Space);
        for (int answer = 1; answer <= 16; ++answer) {
            QCOMPARE(Focused(), Widget(form->Edit5));
            QTest::keyClicks(Widget(form->Edit5), RightAnswer(*form).toLatin1());
            // Shift+Tab lands on Answer at once, Exit being hidden and disabled.
            QTest::keyClick(Focused(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(Focused(), Widget(form->BitBtn2));
            QTest::keyClick(Focused(), answer % 2 ? Qt::Key_Space : Qt::Key_Return);
        }
        // Answer held the focus as it was disabled: no control holds it now.
        CHECK_STATE(*form, WindowState::Graded);
        QCOMPARE(Focused(), nullptr);
        QCOMPARE(Widget(form->Label6)->text(), QString("Ваша оценка - 5"));
        QCOMPARE(Widget(form->Gauge1)->Progress(), 100);
        // Tab from nowhere enters Edit1; Exit follows the four inputs past the disabled buttons.
        QTest::keyClick(Widget(form.get()), Qt::Key_Tab);
        QCOMPARE(Focused(), Widget(form->Edit1));
        for (int tab = 0; tab < 4; ++tab)
            QTest::keyClick(Focused(), Qt::Key_Tab);
        QCOMPARE(Focused(), Widget(form->Button1));
        QTest::keyClick(Focused(), Qt::Key_Escape);
        QVERIFY(Widget(form.get())->isVisible());
        QTest::keyClick(Focused(), Qt::Key_Return);
        QVERIFY(!Widget(form.get())->isVisible());
    }

    void clicksPastTheSixteenthAnswerDoNothing()
    {
        Start();
        QSignalSpy clicks(Widget(form->BitBtn2), &QPushButton::clicked);
        for (int click = 0; click < 40; ++click)
            QTest::mouseClick(Widget(form->BitBtn2), Qt::LeftButton);
        QCOMPARE(clicks.count(), 16);
        CHECK_STATE(*form, WindowState::Graded);
        QCOMPARE(Focused(), nullptr);
        QCOMPARE(Widget(form->Label6)->text(), QString("Ваша оценка - 2"));
        QTest::mouseClick(Widget(form->BitBtn1), Qt::LeftButton);
        CHECK_STATE(*form, WindowState::Graded);
        QCOMPARE(Focused(), nullptr);
    }

    void exitClosesTheWindow()
    {
        Start();
        for (int answer = 0; answer < 16; ++answer)
            Answer("");
        QTest::mouseClick(Widget(form->Button1), Qt::LeftButton);
        QVERIFY(!Widget(form.get())->isVisible());
    }

    void closingInTheMiddleOfATestAsksNothing()
    {
        Start();
        Answer("1");
        QVERIFY(Widget(form.get())->close());
        QVERIFY(!Widget(form.get())->isVisible());
    }
};

GATEDRILL_QTEST_MAIN(FormBehaviourTest)
#include "form_behaviour_test.moc"
