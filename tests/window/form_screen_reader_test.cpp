// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend_harness.h"
#include "expected_variant.h"
#include "form1.h"
#include "qt/native.h"
#include "qt_test_main.h"
#include "window_state.h"

#include <QAccessible>

// What a screen reader is given to say, beyond the controls' names: the question in the answer
// field's description, the circuit with «Старт», and the grade as a notification and in what is
// said of the controls a student reaches first when no control holds the focus.
class FormScreenReaderTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Harness> harness;
    TForm1* form = nullptr;

    static QString DescriptionOf(QWidget* control)
    {
        return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description);
    }

    // The question as the window shows it at this moment.
    QString ShownQuestion()
    {
        return QStringLiteral("X1 %1, X2 %2, X3 %3, X4 %4. Осталось вопросов %5. Правильных "
                              "ответов %6 %")
            .arg(Widget(form->Edit1)->text(), Widget(form->Edit2)->text(),
                 Widget(form->Edit3)->text(), Widget(form->Edit4)->text(),
                 Widget(form->Edit6)->text())
            .arg(Widget(form->Gauge1)->PercentDone());
    }

    void Answer(bool right)
    {
        Widget(form->Edit5)
            ->setText(right ? QString::fromStdString(RightAnswer(*harness))
                            : QString::fromStdString(WrongAnswer(*harness)));
        QTest::mouseClick(Widget(form->BitBtn2), Qt::LeftButton);
    }

private slots:
    void init()
    {
        harness = std::make_unique<Harness>();
        QVERIFY(harness->Open());
        form = &harness->Form();
    }

    void startCarriesTheCircuit()
    {
        QCOMPARE(DescriptionOf(Widget(form->BitBtn1)),
                 QString::fromUtf8(Expected().CircuitDescription.data(),
                                   Expected().CircuitDescription.size()));
    }

    // Every question, with the questions left and the gauge as they stand when the answer
    // field takes the focus, so that the percentage tells whether the last answer counted. Each
    // in a new accessible object, which a screen reader that keeps what it read of an object
    // reads anew.
    void answerFieldDescribesEachQuestion()
    {
        QCOMPARE(DescriptionOf(Widget(form->Edit5)), QString());
        QTest::mouseClick(Widget(form->BitBtn1), Qt::LeftButton);
        QAccessible::Id asked = 0;
        for (int answer = 1; answer <= 16; ++answer) {
            QCOMPARE(QApplication::focusWidget(), Widget(form->Edit5));
            QCOMPARE(DescriptionOf(Widget(form->Edit5)), ShownQuestion());
            QVERIFY(DescriptionOf(Widget(form->Edit5))
                        .contains(QStringLiteral("Осталось вопросов %1.").arg(17 - answer)));
            const QAccessible::Id asking =
                QAccessible::uniqueId(QAccessible::queryAccessibleInterface(Widget(form->Edit5)));
            QVERIFY(asking != asked);
            QCOMPARE(QAccessible::accessibleInterface(asked), nullptr);
            asked = asking;
            Answer(answer % 3 != 0);
        }
    }

    void gradeIsNewsAndOnTheFirstKeys()
    {
        QAccessibleInterface* label = QAccessible::queryAccessibleInterface(Widget(form->Label6));
        QCOMPARE(label->role(), QAccessible::Notification);
        QCOMPARE(label->text(QAccessible::Name), QString());

        QTest::mouseClick(Widget(form->BitBtn1), Qt::LeftButton);
        for (int answer = 1; answer <= 16; ++answer)
            Answer(true);
        const QString grade = QStringLiteral("Ваша оценка - 5");
        QCOMPARE(Widget(form->Label6)->text(), grade);
        QCOMPARE(label->text(QAccessible::Name), grade);
        QCOMPARE(QApplication::focusWidget(), nullptr);
        // The control that had the focus (where-am-I), those that Tab and Shift+Tab reach
        // first, and the answer field, which no longer describes a question.
        for (QWidget* control : std::initializer_list<QWidget*>{
                 Widget(form->BitBtn2), Widget(form->Edit1), Widget(form->Edit6),
                 Widget(form->Button1), Widget(form->Edit5)})
            QCOMPARE(DescriptionOf(control), grade);
        QCOMPARE(DescriptionOf(Widget(form->Edit2)), QString());
    }

    void firstKeyAfterTheGradeReachesIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab);
    }

    void firstKeyAfterTheGradeReachesIt()
    {
        QFETCH(int, key);
        QTest::mouseClick(Widget(form->BitBtn1), Qt::LeftButton);
        for (int answer = 1; answer <= 16; ++answer)
            Answer(false);
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(Widget(form), Qt::Key(key));
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(DescriptionOf(QApplication::focusWidget()), QStringLiteral("Ваша оценка - 2"));
    }
};

GATEDRILL_QTEST_MAIN(FormScreenReaderTest)
#include "form_screen_reader_test.moc"
