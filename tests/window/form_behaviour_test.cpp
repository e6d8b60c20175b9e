#include "expected_variant.h"
#include "form1.h"
#include "qt_test_main.h"

#include <QSignalSpy>

namespace {

enum class WindowState { Ready, Testing, Graded };

} // namespace

// Whole tests through the real form and its real controls, clicked and typed into as a student
// would; the expected answers come from the digits the window shows and the variant's table.
class FormBehaviourTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    QWidget* Focused() { return QApplication::focusWidget(); }

    int ShownRow()
    {
        int row = 0;
        for (TEdit* edit : {form->Edit1, form->Edit2, form->Edit3, form->Edit4})
            row = row * 2 + (edit->text() == "1" ? 1 : 0);
        return row;
    }

    QString RightAnswer() { return QString(QChar(Expected().TruthTable[ShownRow()])); }
    QString WrongAnswer() { return RightAnswer() == "1" ? "0" : "1"; }

    void Start() { QTest::mouseClick(form->BitBtn1, Qt::LeftButton); }

    void Answer(const QString& text)
    {
        form->Edit5->setText(text);
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    }

    void CheckState(WindowState state)
    {
        const bool ready = state == WindowState::Ready;
        const bool graded = state == WindowState::Graded;
        QVERIFY(form->BitBtn1->isVisible());
        QCOMPARE(form->BitBtn1->isEnabled(), ready);
        QCOMPARE(form->BitBtn2->isVisible(), !ready);
        QCOMPARE(form->BitBtn2->isEnabled(), !graded);
        QCOMPARE(form->Button1->isVisible(), graded);
        QCOMPARE(form->Button1->isEnabled(), ready || graded);
        for (TEdit* edit : {form->Edit1, form->Edit2, form->Edit3, form->Edit4}) {
            QVERIFY(edit->isEnabled() && !edit->isReadOnly());
            if (state == WindowState::Testing)
                QVERIFY(edit->text() == "0" || edit->text() == "1");
            else
                QVERIFY(edit->text().isEmpty());
        }
        if (ready) {
            QVERIFY(form->Edit6->text().isEmpty());
            QCOMPARE(form->Gauge1->Progress(), 0);
        }
        if (graded) {
            QVERIFY(form->Edit5->text().isEmpty());
            QCOMPARE(form->Edit6->text(), QString("0"));
            QVERIFY(form->Label6->text().startsWith("Ваша оценка - "));
            QCOMPARE(Focused(), nullptr);
        } else {
            QVERIFY(form->Label6->text().isEmpty());
        }
    }

private slots:
    void init()
    {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void startShowsTheFirstQuestion()
    {
        CheckState(WindowState::Ready);
        QCOMPARE(Focused(), form->Edit1);
        Start();
        CheckState(WindowState::Testing);
        QCOMPARE(form->Edit6->text(), QString("16"));
        QCOMPARE(Focused(), form->Edit5);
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
            QCOMPARE(form->Edit6->text(), QString::number(17 - answer));
            QCOMPARE(Focused(), form->Edit5);
            const QString text = strategy == "right"   ? RightAnswer()
                                 : strategy == "wrong" ? WrongAnswer()
                                                       : strategy;
            Answer(text);
            if (answer < 16)
                CheckState(WindowState::Testing);
        }
        CheckState(WindowState::Graded);
        QCOMPARE(form->Label6->text(), grade);
        QCOMPARE(form->Label6->pos(), QPoint(8, 0));
        QCOMPARE(form->Label6->width(),
                 QFontMetrics(form->Label6->font()).horizontalAdvance(grade));
        if (gauge >= 0)
            QCOMPARE(form->Gauge1->Progress(), gauge);
    }

    // Variant 3 answered with "0" throughout: 13 right, a 4.
    void constantZeroInVariantThree()
    {
        if (BuiltVariant.Number != 3)
            QSKIP("variant 3 only");
        Start();
        for (int answer = 0; answer < 16; ++answer)
            Answer("0");
        QCOMPARE(form->Label6->text(), QString("Ваша оценка - 4"));
    }

    void gaugeAddsTheRightAnswersPoints()
    {
        Start();
        Answer(RightAnswer());
        QCOMPARE(form->Gauge1->Progress(), 6);
        Answer(WrongAnswer());
        QCOMPARE(form->Gauge1->Progress(), 6);
        Answer(RightAnswer());
        Answer(RightAnswer());
        QCOMPARE(form->Gauge1->Progress(), 19); // 6 + 0 + 6 + 7
        QCOMPARE(form->Edit6->text(), QString("12"));
        QVERIFY(form->Edit5->text().isEmpty());
    }

    void textTypedBeforeStartIsTheFirstAnswer()
    {
        form->Edit5->setFocus();
        QTest::keyClicks(form->Edit5, "1");
        Start();
        QCOMPARE(form->Edit5->text(), QString("1"));
        QCOMPARE(form->Edit5->selectedText(), QString("1"));
        const bool right = RightAnswer() == "1";
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
        QCOMPARE(form->Gauge1->Progress(), right ? 6 : 0);
        QCOMPARE(form->Edit6->text(), QString("15"));
    }

    void overwrittenDigitsDoNotChangeTheJudgement()
    {
        Start();
        const QString right = RightAnswer();
        for (TEdit* edit : {form->Edit1, form->Edit2, form->Edit3, form->Edit4})
            edit->setText(edit->text() == "1" ? "0" : "1");
        form->Edit6->setText("whatever");
        Answer(right);
        QCOMPARE(form->Gauge1->Progress(), 6);
        QCOMPARE(form->Edit6->text(), QString("15"));
    }

    void anyAnswerTextIsJudgedAndCounted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("space after") << "1 ";
        QTest::newRow("two digits") << "01";
        QTest::newRow("Cyrillic") << "один";
        QTest::newRow("fullwidth digit") << "１";
        QTest::newRow("huge") << QString(1 << 20, QChar('1'));
    }

    void anyAnswerTextIsJudgedAndCounted()
    {
        QFETCH(QString, text);
        Start();
        Answer(text);
        QCOMPARE(form->Gauge1->Progress(), 0);
        QCOMPARE(form->Edit6->text(), QString("15"));
        QVERIFY(form->Edit5->text().isEmpty());
        CheckState(WindowState::Testing);
    }

    void enterAndEscapeInTheAnswerFieldSubmitNothing()
    {
        Start();
        QTest::keyClicks(form->Edit5, "1");
        QTest::keyClick(form->Edit5, Qt::Key_Return);
        QTest::keyClick(form->Edit5, Qt::Key_Enter);
        QTest::keyClick(form->Edit5, Qt::Key_Escape);
        QCOMPARE(form->Edit6->text(), QString("16"));
        QCOMPARE(form->Edit5->text(), QString("1"));
        QVERIFY(form->isVisible());
    }

    void keyboardAloneTakesAWholeTest()
    {
        for (int tab = 0; tab < 4; ++tab)
            QTest::keyClick(Focused(), Qt::Key_Tab);
        QCOMPARE(Focused(), form->BitBtn1);
        QTest::keyClick(Focused(), Qt::Key_Space);
        for (int answer = 1; answer <= 16; ++answer) {
            QCOMPARE(Focused(), form->Edit5);
            QTest::keyClicks(form->Edit5, RightAnswer().toLatin1());
            // Shift+Tab lands on Answer at once, Exit being hidden and disabled.
            QTest::keyClick(Focused(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(Focused(), form->BitBtn2);
            QTest::keyClick(Focused(), answer % 2 ? Qt::Key_Space : Qt::Key_Return);
        }
        // Answer held the focus as it was disabled: no control holds it now.
        CheckState(WindowState::Graded);
        QCOMPARE(form->Label6->text(), QString("Ваша оценка - 5"));
        QCOMPARE(form->Gauge1->Progress(), 100);
        // Tab from nowhere enters Edit1; Exit follows the four inputs past the disabled buttons.
        QTest::keyClick(form.get(), Qt::Key_Tab);
        QCOMPARE(Focused(), form->Edit1);
        for (int tab = 0; tab < 4; ++tab)
            QTest::keyClick(Focused(), Qt::Key_Tab);
        QCOMPARE(Focused(), form->Button1);
        QTest::keyClick(Focused(), Qt::Key_Escape);
        QVERIFY(form->isVisible());
        QTest::keyClick(Focused(), Qt::Key_Return);
        QVERIFY(!form->isVisible());
    }

    void clicksPastTheSixteenthAnswerDoNothing()
    {
        Start();
        QSignalSpy clicks(form->BitBtn2, &QPushButton::clicked);
        for (int click = 0; click < 40; ++click)
            QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
        QCOMPARE(clicks.count(), 16);
        CheckState(WindowState::Graded);
        QCOMPARE(form->Label6->text(), QString("Ваша оценка - 2"));
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        CheckState(WindowState::Graded);
    }

    void exitClosesTheWindow()
    {
        Start();
        for (int answer = 0; answer < 16; ++answer)
            Answer("");
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(!form->isVisible());
    }

    void closingInTheMiddleOfATestAsksNothing()
    {
        Start();
        Answer("1");
        QVERIFY(form->close());
        QVERIFY(!form->isVisible());
    }
};

GATEDRILL_QTEST_MAIN(FormBehaviourTest)
#include "form_behaviour_test.moc"
