// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend_harness.h"
#include "expected_variant.h"
#include "form1.h"
#include "form_behaviour_cases.h"
#include "qt/native.h"
#include "qt_test_main.h"

// Whole tests through the real form and its real controls, clicked and typed into as a student
// would: the shared cases, and those of the Qt backend alone. The expected answers come from the
// digits the window shows and the variant's table.
class FormBehaviourTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Harness> harness;
    // Borrowed from the harness and valid only as long as it lives; init() sets both afresh before
    // each test function.
    TForm1* form = nullptr;

    void Start() { QTest::mouseClick(Widget(form->BitBtn1), Qt::LeftButton); }

    // Replaces whatever the answer field held, without key events, then submits it by clicking
    // BitBtn2. An empty text is submitted like any other.
    void Answer(const QString& text)
    {
        Widget(form->Edit5)->setText(text);
        QTest::mouseClick(Widget(form->BitBtn2), Qt::LeftButton);
    }

    // The leading :: reaches the free functions, which these members would otherwise hide. The
    // result belongs to the question on show, so ask for it before submitting an answer or
    // changing the digits.
    QString RightAnswer() { return QString::fromStdString(::RightAnswer(*harness)); }
    QString WrongAnswer() { return QString::fromStdString(::WrongAnswer(*harness)); }

private slots:
    void init()
    {
        harness = std::make_unique<Harness>();
        QVERIFY(harness->Open());
        form = &harness->Form();
    }

// The case lists expand through these two macros, so both must be defined before the lists and are
// dropped right after.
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
        // The early text survives the start and is selected, so a student who types again replaces
        // it instead of adding to it.
        QCOMPARE(Widget(form->Edit5)->selectedText(), QString("1"));
        // Worked out before the click, which moves the window on to the next question. If "1" is
        // right the gauge goes to 6, otherwise it stays at 0.
        const bool right = RightAnswer() == "1";
        QTest::mouseClick(Widget(form->BitBtn2), Qt::LeftButton);
        QCOMPARE(Widget(form->Gauge1)->Progress(), right ? 6 : 0);
        QCOMPARE(Widget(form->Edit6)->text(), QString("15"));
    }

    void overwrittenDigitsDoNotChangeTheJudgement()
    {
        Start();
        // Taken while the fields still show the real question; after the loop below the digits
        // would describe another one.
        const QString right = RightAnswer();
        for (QtEdit* edit :
             {Widget(form->Edit1), Widget(form->Edit2), Widget(form->Edit3), Widget(form->Edit4)})
            edit->setText(edit->text() == "1" ? "0" : "1");
        // The count must come from the form's own state and not from this text: after one answer
        // the field reads 15 again.
        Widget(form->Edit6)->setText("whatever");
        Answer(right);
        QCOMPARE(Widget(form->Gauge1)->Progress(), 6);
        QCOMPARE(Widget(form->Edit6)->text(), QString("15"));
    }

    void anyAnswerTextIsJudgedAndCounted_data()
    {
        // No row is exactly "0" or "1", so each is wrong whichever digit is right. "1 " and "01"
        // show that the text is neither trimmed nor read as a number.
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

    // close() returns true only if the window accepts it, so a test in progress must not refuse or
    // hold up the closing.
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
