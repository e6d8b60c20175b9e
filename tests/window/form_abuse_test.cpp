// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend_harness.h"
#include "expected_variant.h"
#include "form1.h"
#include "qt/native.h"
#include "qt_test_main.h"
#include "window_state.h"

#include <QClipboard>
#include <QMouseEvent>

namespace {

// Keys a student can reach: the printable ones, the editing and navigation keys, F1..F24 and
// the Russian letters, whose Qt key codes are their own code points.
// The context-menu key is left out: its menu runs a modal loop of its own, which the menu's
// own test drives.
std::vector<Qt::Key> EveryKey()
{
    std::vector<Qt::Key> keys;
    for (int key = Qt::Key_Space; key <= Qt::Key_AsciiTilde; ++key)
        keys.push_back(Qt::Key(key));
    for (int key = Qt::Key_Escape; key <= Qt::Key_ScrollLock; ++key)
        keys.push_back(Qt::Key(key));
    for (int key = Qt::Key_F1; key <= Qt::Key_F24; ++key)
        keys.push_back(Qt::Key(key));
    for (int letter = u'А'; letter <= u'Я'; ++letter)
        keys.push_back(Qt::Key(letter));
    keys.push_back(Qt::Key_Help);
    return keys;
}

// What the key types, as a keyboard would report it; QTest knows this for ASCII keys only.
QString TextOf(Qt::Key key)
{
    const bool printable =
        (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) || (key >= u'А' && key <= u'Я');
    return printable ? QString(QChar(key)) : QString();
}

bool PressesAButton(Qt::Key key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
           key == Qt::Key_Select;
}

} // namespace

// What a bored student can do to the window: huge pastes, every key everywhere, a storm of
// clicks, a window shrunk to nothing. None of it may crash, hang or break the state table.
class FormAbuseTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Harness> harness;
    TForm1* form = nullptr;

    void Start() { QTest::mouseClick(Widget(form->BitBtn1), Qt::LeftButton); }
    void ClickAnswer() { QTest::mouseClick(Widget(form->BitBtn2), Qt::LeftButton); }

    void Reach(WindowState state)
    {
        if (state == WindowState::Ready)
            return;
        Start();
        for (int answer = 0; answer < (state == WindowState::Graded ? 16 : 3); ++answer)
            ClickAnswer();
    }

private slots:
    void init()
    {
        harness = std::make_unique<Harness>();
        QVERIFY(harness->Open());
        form = &harness->Form();
    }

    void cleanup() { QApplication::clipboard()->clear(); }

    // A megabyte as the answer is cut at the box's capacity, and judged and counted like any
    // other wrong answer, whether it begins with the right digit or not; pasted into every box
    // it is cut alike.
    void hugeTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pasted");
        QTest::newRow("a megabyte of 0 as the answer") << QString(1 << 20, QChar('0')) << false;
        QTest::newRow("a megabyte of 1 as the answer") << QString(1 << 20, QChar('1')) << false;
        QTest::newRow("a megabyte of Ы pasted into every box")
            << QString(1 << 20, QChar(u'Ы')) << true;
    }

    void hugeTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, pasted);
        Start();
        if (pasted) {
            QApplication::clipboard()->setText(text);
            for (QtEdit* edit : {Widget(form->Edit1), Widget(form->Edit2), Widget(form->Edit3),
                                 Widget(form->Edit4), Widget(form->Edit5), Widget(form->Edit6)}) {
                edit->SetFocus();
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
                QCOMPARE(edit->text(), text.left(EditCapacity));
            }
        } else {
            Widget(form->Edit5)->setText(text);
            QCOMPARE(Widget(form->Edit5)->text(), text.left(EditCapacity));
        }
        ClickAnswer(); // submits what the answer field holds
        QCOMPARE(Widget(form->Edit6)->text(), QString("15"));
        QCOMPARE(Widget(form->Gauge1)->Progress(), 0);
        QVERIFY(Widget(form->Edit5)->text().isEmpty());
        SHARED_STEP(CheckState(*harness, WindowState::Testing));
    }

    // A full answer box takes no more keys: the right digit typed into it changes nothing, and
    // the answer is wrong; typed over the selected text, it is the one character judged, right.
    void fullAnswerBoxJudgesWhatItShows()
    {
        Start();
        QtEdit* answer = Widget(form->Edit5);
        const QString right = QString::fromStdString(RightAnswer(*harness));
        QApplication::clipboard()->setText(QString(EditCapacity, QChar(u'ש')));
        QTest::keyClick(answer, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(answer, Qt::Key_Home);
        QTest::keyClicks(answer, right);
        QCOMPARE(answer->text(), QString(EditCapacity, QChar(u'ש')));
        ClickAnswer();
        QCOMPARE(Widget(form->Gauge1)->Progress(), 0);

        const QString next = QString::fromStdString(RightAnswer(*harness));
        QApplication::clipboard()->setText(QString(EditCapacity, QChar(u'ש')));
        QTest::keyClick(answer, Qt::Key_V, Qt::ControlModifier);
        answer->selectAll();
        QTest::keyClicks(answer, next);
        QCOMPARE(answer->text(), next);
        ClickAnswer();
        QVERIFY(Widget(form->Gauge1)->Progress() > 0);
        SHARED_STEP(CheckState(*harness, WindowState::Testing));
    }

    void everyKeyOnEveryControl_data()
    {
        QTest::addColumn<WindowState>("state");
        QTest::newRow("ready") << WindowState::Ready;
        QTest::newRow("testing") << WindowState::Testing;
        QTest::newRow("graded") << WindowState::Graded;
    }

    // Space and Enter on a button press it, which is how the test moves on; they are left to
    // the behaviour tests. Every other key, bare and with each modifier, goes wherever the
    // focus is at that moment, starting from each control in turn.
    void everyKeyOnEveryControl()
    {
        QFETCH(WindowState, state);
        Reach(state);
        const std::vector<Qt::Key> keys = EveryKey();
        for (QtEdit* start : {Widget(form->Edit1), Widget(form->Edit2), Widget(form->Edit3),
                              Widget(form->Edit4), Widget(form->Edit5), Widget(form->Edit6)}) {
            start->SetFocus();
            for (Qt::KeyboardModifiers modifiers :
                 {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
                  Qt::KeyboardModifiers(Qt::ControlModifier),
                  Qt::KeyboardModifiers(Qt::AltModifier)})
                for (Qt::Key key : keys) {
                    QWidget* target =
                        QApplication::focusWidget() ? QApplication::focusWidget() : Widget(form);
                    if (PressesAButton(key) && qobject_cast<QPushButton*>(target))
                        continue;
                    QTest::sendKeyEvent(QTest::Click, target, key, TextOf(key), modifiers);
                }
            SHARED_STEP(CheckState(*harness, state, FieldsAre::TypedInto));
        }
    }

    void twoHundredQueuedAnswerClicks()
    {
        Start();
        const QPointF centre(37, 12);
        for (int click = 0; click < 200; ++click) {
            QCoreApplication::postEvent(Widget(form->BitBtn2),
                                        new QMouseEvent(QEvent::MouseButtonPress, centre,
                                                        Widget(form->BitBtn2)->mapToGlobal(centre),
                                                        Qt::LeftButton, Qt::LeftButton,
                                                        Qt::NoModifier));
            QCoreApplication::postEvent(Widget(form->BitBtn2),
                                        new QMouseEvent(QEvent::MouseButtonRelease, centre,
                                                        Widget(form->BitBtn2)->mapToGlobal(centre),
                                                        Qt::LeftButton, Qt::NoButton,
                                                        Qt::NoModifier));
        }
        QCoreApplication::processEvents();
        SHARED_STEP(CheckState(*harness, WindowState::Graded));
        QCOMPARE(Widget(form->Edit6)->text(), QString("0"));
        QCOMPARE(Widget(form->Label6)->text(), QString("Ваша оценка - 2"));
    }

    void shrunkToOnePixelAndBack()
    {
        Start();
        const QRect answerBounds = Widget(form->BitBtn2)->geometry();
        Widget(form)->resize(1, 1);
        QTest::qWait(20);
        ClickAnswer();
        Widget(form)->resize(800, 600);
        QTest::qWait(20);
        QCOMPARE(Widget(form->BitBtn2)->geometry(), answerBounds);
        QCOMPARE(Widget(form->Edit6)->text(), QString("15"));
        SHARED_STEP(CheckState(*harness, WindowState::Testing));
    }

    void closesInEveryState_data() { everyKeyOnEveryControl_data(); }

    void closesInEveryState()
    {
        QFETCH(WindowState, state);
        Reach(state);
        QVERIFY(Widget(form)->close());
        QVERIFY(!Widget(form)->isVisible());
    }
};

GATEDRILL_QTEST_MAIN(FormAbuseTest)
#include "form_abuse_test.moc"
