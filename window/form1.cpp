// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include "accessible_events.h"
#include "circuit_painter.h"
#include "fonts.h"
#include "form1_layout.h"
#include "icon.h"
#include "qt_values.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

void SetPaletteColor(QWidget& control, QPalette::ColorRole role, const std::optional<QColor>& color)
{
    if (!color)
        return;
    QPalette palette = control.palette();
    palette.setColor(role, *color);
    control.setPalette(palette);
}

void Configure(TLabel& label, const ControlLayout& layout)
{
    SetPaletteColor(label, QPalette::Window, layout.Background);
    if (layout.Font) {
        label.setFont(SansFont(layout.Font->PixelSize, layout.Font->Bold, layout.Font->Italic));
        SetPaletteColor(label, QPalette::WindowText, layout.Font->Ink);
    }
    label.move(layout.Place);
    label.SetCaption(ToQString(layout.Text));
}

// Edit boxes take their height from the font; only the width is the layout's.
void Configure(TEdit& edit, const ControlLayout& layout)
{
    edit.move(layout.Place);
    edit.setFixedWidth(layout.Width);
}

void Configure(TButton& button, const ControlLayout& layout)
{
    button.move(layout.Place);
    button.setText(ToQString(layout.Text));
}

void Configure(TImage& image, const ControlLayout& layout)
{
    image.setGeometry(QRect(layout.Place, QSize(layout.Width, layout.Height)));
}

void Configure(TGauge& gauge, const ControlLayout& layout)
{
    gauge.setGeometry(QRect(layout.Place, QSize(layout.Width, layout.Height)));
    if (layout.BarColor)
        gauge.SetForeColor(*layout.BarColor);
}

// The input fields X1..X4 from the step's digits, filled from X4 to X1.
void ShowRow(std::initializer_list<TEdit*> inputs, const StepResult& step)
{
    for (int i = 3; i >= 0; --i)
        inputs.begin()[i]->setText(ToQString(step.InputDigits[i]));
}

// What a screen reader says as the answer field takes the focus: the question, the questions left
// and the gauge's percentage, so that the student hears all of it without leaving the field, and
// hears from the percentage whether the last answer counted.
QString DescribeQuestion(std::initializer_list<TEdit*> inputs, const StepResult& step,
                         const TEdit& questionsLeft, const TGauge& gauge)
{
    QStringList digits;
    for (std::size_t i = 0; i < inputs.size(); ++i)
        digits << inputs.begin()[i]->accessibleName() + u' ' + ToQString(step.InputDigits[i]);
    return QStringLiteral("%1. %2 %3. Правильных ответов %4 %")
        .arg(digits.join(QStringLiteral(", ")), questionsLeft.accessibleName())
        .arg(step.QuestionsLeft)
        .arg(gauge.PercentDone());
}

} // namespace

TForm1::TForm1() : TForm(ClientExtent), testRun_(BuiltVariant)
{
    setFont(SansFont(WindowFontPixelSize));
    setWindowIcon(GateIcon());

    std::vector<std::pair<int, QWidget*>> tabStops;
    for (const ControlLayout& layout : FormLayout()) {
        // The row's field says the control's class: create one of that class, keep it in the
        // field, set it up by the Configure overload for its class, and wire its handler if
        // it is a button.
        QWidget* control = std::visit(
            [&](auto field) -> QWidget* {
                using Control =
                    std::remove_pointer_t<std::remove_reference_t<decltype(this->*field)>>;
                auto* created = new Control(&Client());
                this->*field = created;
                Configure(*created, layout);
                if constexpr (std::is_base_of_v<TButton, Control>)
                    QObject::connect(created, &QPushButton::clicked, this,
                                     [this, handler = layout.OnClick] { (this->*handler)(); });
                return created;
            },
            layout.Field);
        control->setObjectName(ToQString(layout.Name));
        if (!layout.AccessibleName.empty())
            control->setAccessibleName(ToQString(layout.AccessibleName));
        control->setVisible(layout.Shown);
        if (layout.TabOrder >= 0)
            tabStops.emplace_back(layout.TabOrder, control);
    }
    // The grade is news wherever the focus is, and after it no control holds the focus.
    PresentAsNotification(*Label6);
    std::sort(tabStops.begin(), tabStops.end());
    for (std::size_t i = 1; i < tabStops.size(); ++i)
        setTabOrder(tabStops[i - 1].second, tabStops[i].second);

    // All that differs between the three programs, from the variant the program is linked with
    // (which the test run above is given too).
    SetCaption(ToQString(BuiltVariant.WindowCaption));
    SetColor(ToQColor(BuiltVariant.FormColor.Value));
    Label7->SetCaption(ToQString(BuiltVariant.VariantLabel));
    const CircuitPicture& circuit = BuiltVariant.Picture;
    Image1->SetPicture(QSize(circuit.Width, circuit.Height),
                       [&circuit](QPainter& painter) { DrawCircuit(painter, circuit); });
    Image1->setAccessibleDescription(DescribeCircuit(circuit));

    // The picture never takes the focus; the button that starts the test carries its
    // description, so that the circuit is heard on the way along the tab order.
    BitBtn1->setAccessibleDescription(Image1->accessibleDescription());
}

void TForm1::BitBtn1Click()
{
    const StepResult step = testRun_.StartTest();
    Button1->SetEnabled(false);
    BitBtn2->SetEnabled(false);
    BitBtn2->setVisible(true);
    ShowRow({Edit1, Edit2, Edit3, Edit4}, step);
    BitBtn1->SetEnabled(false);
    BitBtn2->SetEnabled(true);
    Edit5->setAccessibleDescription(
        DescribeQuestion({Edit1, Edit2, Edit3, Edit4}, step, *Edit6, *Gauge1));
    Edit5->SetFocus();
    Edit6->setText(QString::number(step.QuestionsLeft));
}

void TForm1::BitBtn2Click()
{
    const StepResult step = testRun_.SubmitAnswer(Edit5->text().toStdString());
    Edit6->setText(QString::number(step.QuestionsLeft));
    if (step.GaugePoints != 0)
        Gauge1->AddProgress(step.GaugePoints);
    if (!step.Finished) {
        Edit5->setText(QString());
        ShowRow({Edit1, Edit2, Edit3, Edit4}, step);
        // A student who answers quickly would otherwise hear the last question again.
        RenewAccessible(*Edit5);
        Edit5->setAccessibleDescription(
            DescribeQuestion({Edit1, Edit2, Edit3, Edit4}, step, *Edit6, *Gauge1));
        Edit5->SetFocus();
        return;
    }
    Label6->SetCaption(ToQString(step.Grade));
    Button1->SetEnabled(true);
    BitBtn2->SetEnabled(false);
    for (TEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5})
        edit->setText(QString());
    Button1->setVisible(true);
    // No control holds the focus now. The grade is what a screen reader says of the control
    // that had it (Orca's where-am-I), of the first that Tab or Shift+Tab reaches, and of the
    // answer field, which would otherwise still describe the last question.
    for (QWidget* control : std::initializer_list<QWidget*>{BitBtn2, Edit1, Edit6, Button1, Edit5})
        control->setAccessibleDescription(Label6->text());
}

void TForm1::Button1Click()
{
    close();
}
