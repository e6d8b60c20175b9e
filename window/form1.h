// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The drill's one window. It is built from the layout table and keeps no test state of its
// own: each button runs one TestRun operation and copies the StepResult into the controls.

#include "controls.h"
#include "drill_run.h"
#include "form.h"

class TForm1 : public TForm {
public:
    TForm1();

    TEdit* Edit1;     // input X1 of the row asked
    TEdit* Edit2;     // input X2
    TEdit* Edit3;     // input X3
    TEdit* Edit4;     // input X4
    TLabel* Label1;   // "X1", above Edit1
    TLabel* Label2;   // "X2", above Edit2
    TLabel* Label3;   // "X3", above Edit3
    TLabel* Label4;   // "X4", above Edit4
    TLabel* Label5;   // "Y", above the answer field
    TBitBtn* BitBtn1; // «Старт»: starts the test
    TBitBtn* BitBtn2; // «Ответ»: submits the answer in Edit5
    TLabel* Label6;   // the grade, shown after the sixteenth answer
    TButton* Button1; // «Выход»: closes the window once the grade is shown
    TEdit* Edit5;     // the answer Y that the student types
    TImage* Image1;   // the variant's circuit
    TLabel* Label7;   // the variant's name, «N-й вариант»
    TGauge* Gauge1;   // the percentage of right answers
    TLabel* Label8;   // "% правильных ответов", the gauge's caption
    TLabel* Label9;   // "Осталось вопросов", the caption of Edit6
    TEdit* Edit6;     // the questions left

    void BitBtn1Click();
    void BitBtn2Click();
    void Button1Click();

private:
    TestRun testRun_;
};
