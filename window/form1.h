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

    TEdit* Edit1;
    TEdit* Edit2;
    TEdit* Edit3;
    TEdit* Edit4;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TBitBtn* BitBtn1;
    TBitBtn* BitBtn2;
    TLabel* Label6;
    TButton* Button1;
    TEdit* Edit5;
    TImage* Image1;
    TLabel* Label7;
    TGauge* Gauge1;
    TLabel* Label8;
    TLabel* Label9;
    TEdit* Edit6;

    void BitBtn1Click();
    void BitBtn2Click();
    void Button1Click();

private:
    TestRun testRun_;
};
