// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend_harness.h"
#include "expected_variant.h"
#include "form1.h"
#include "form_behaviour_cases.h"
#include "qt/native.h"
#include "qt_test_main.h"

#include <QSignalSpy>

// Whole tests through the real form and its real controls, clicked and typed into as a student
// would: the shared cases, and those of the Qt backend alone. The expected answers come from the
// digits the window shows and the variant's table.
class FormBehaviourTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Harness> harness;
    TForm1* form = nullptr;

    QWidget* Focused() { return QApplication::focusWidget(); }

    void Start() { QTest::mouseClick(Widget(form->BitBtn1), Qt::LeftButton); }

    void Answer(const QString& text)
    {
        Widget(form->Edit5)->setText(text);
        QTest::mouseClick(Widget(form->BitBtn2), Qt::LeftButton);
    }

    QString RightAnswer() { return QString::fromStdString(::RightAnswer(*harness)); }
    QString WrongAnswer() { return QString::fromStdString(::WrongAnswer(*harness)); }

private slots:
    void init()
    {
        harness = std::make_unique<Harness>();
        QVERIFY(harness->Open());
        form = &harness->Form();
    }

#define CASE(name) SHARED_CASE(form_behaviour, name)
#define TABLE_CASE(name, rows) SHARED_TABLE_CASE(form_behaviour, name, rows)
    FORM_BEHAVIOUR_CASES(CASE)
    FORM_BEHAVIOUR_TABLE_CASES(TABLE_CASE)
#undef CASE
#undef TABLE_CASE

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

    void textTypedBeforeStartIsTheFirstAnswer()
    {
        Widget(form->Edit5)->setFocus();
        QTest::keyClicks(Widget(form->Edit5), "1");
        Start();
        QCOMPARE(Widget(form->Edit5)->text(), QString("1"));
        QCOMPARE(Widget(form->Edit5)->selectedText(), QString("1"));
        const bool right = RightAnswer() == "1";
        QTest::mouseClick(Widget(form->BitBtn2), Qt::LeftButton);
        QCOMPARE(Widget(form->Gauge1)->Progress(), right ? 6 : 0);
        QCOMPARE(Widget(form->Edit6)->text(), QString("15"));
    }

    void overwrittenDigitsDoNotChangeTheJudgement()
    {
        Start();
        const QString right = RightAnswer();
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
        SHARED_STEP(CheckState(*harness, WindowState::Testing));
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
        auto* edit = dynamic_cast<QtEdit*>(Widget(form)->Client().findChild<QWidget*>(field));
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
        SHARED_STEP(CheckState(*harness, started ? WindowState::Testing : WindowState::Ready,
                               FieldsAre::TypedInto));
    }

    void closingInTheMiddleOfATestAsksNothing()
    {
        Start();
        Answer("1");
        QVERIFY(Widget(form)->close());
        QVERIFY(!Widget(form)->isVisible());
    }
};

GATEDRILL_QTEST_MAIN(FormBehaviourTest)
#include "form_behaviour_test.moc"
