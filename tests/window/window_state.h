// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's three states and one check of each, and the answers to the question shown,
// shared by the window's tests. Like every QCOMPARE outside a test function, a failed check
// returns from the check alone: the caller stops at once with CHECK_STATE.

#include "expected_variant.h"
#include "form1.h"
#include "qt/native.h"

#include <QTest>

enum class WindowState { Ready, Testing, Graded };

// Tests that type into the edit boxes themselves say so: then the boxes' texts are theirs, and
// only the buttons, the grade and the gauge are checked.
enum class FieldsAre { AsTheProgramLeftThem, TypedInto };

inline void CheckState(const TForm1& form, WindowState state,
                       FieldsAre fields = FieldsAre::AsTheProgramLeftThem)
{
    const bool ready = state == WindowState::Ready;
    const bool graded = state == WindowState::Graded;
    QVERIFY(Widget(&form)->isVisible());
    QVERIFY(Widget(form.BitBtn1)->isVisible());
    QCOMPARE(Widget(form.BitBtn1)->isEnabled(), ready);
    QCOMPARE(Widget(form.BitBtn2)->isVisible(), !ready);
    QCOMPARE(Widget(form.BitBtn2)->isEnabled(), !graded);
    QCOMPARE(Widget(form.Button1)->isVisible(), graded);
    QCOMPARE(Widget(form.Button1)->isEnabled(), ready || graded);
    if (graded)
        QVERIFY2(Widget(form.Label6)->text().startsWith("Ваша оценка - "),
                 qPrintable(Widget(form.Label6)->text()));
    else
        QVERIFY2(Widget(form.Label6)->text().isEmpty(), qPrintable(Widget(form.Label6)->text()));
    if (ready)
        QCOMPARE(Widget(form.Gauge1)->Progress(), 0);
    QVERIFY(Widget(form.Gauge1)->Progress() >= 0 && Widget(form.Gauge1)->Progress() <= 100);
    for (QtEdit* edit : {Widget(form.Edit1), Widget(form.Edit2), Widget(form.Edit3),
                         Widget(form.Edit4), Widget(form.Edit5), Widget(form.Edit6)})
        QVERIFY(edit->isEnabled() && !edit->isReadOnly());
    if (fields == FieldsAre::TypedInto)
        return;

    for (QtEdit* edit :
         {Widget(form.Edit1), Widget(form.Edit2), Widget(form.Edit3), Widget(form.Edit4)}) {
        if (state == WindowState::Testing)
            QVERIFY(edit->text() == "0" || edit->text() == "1");
        else
            QVERIFY(edit->text().isEmpty());
    }
    if (ready)
        QVERIFY(Widget(form.Edit6)->text().isEmpty());
    if (graded) {
        QVERIFY(Widget(form.Edit5)->text().isEmpty());
        QCOMPARE(Widget(form.Edit6)->text(), QString("0"));
    }
}

#define CHECK_STATE(...)                                                                           \
    do {                                                                                           \
        CheckState(__VA_ARGS__);                                                                   \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

// The answers to the question the window shows, from the digits X1..X4 show and the variant's
// table.
inline QString RightAnswer(const TForm1& form)
{
    int row = 0;
    for (const QtEdit* edit :
         {Widget(form.Edit1), Widget(form.Edit2), Widget(form.Edit3), Widget(form.Edit4)})
        row = row * 2 + (edit->text() == "1" ? 1 : 0);
    return QString(QChar(Expected().TruthTable[row]));
}

inline QString WrongAnswer(const TForm1& form)
{
    return RightAnswer(form) == "1" ? "0" : "1";
}
