// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include "circuit_painter.h"
#include "fonts.h"
#include "form1_layout.h"
#include "icon_pixels.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

namespace {

Color ColorOf(Rgb rgb)
{
    return {rgb.Red, rgb.Green, rgb.Blue};
}

void Configure(TLabel& label, const ControlLayout& layout)
{
    if (layout.Background)
        label.SetBackground(*layout.Background);
    if (layout.Font) {
        label.SetFont(SansFont(layout.Font->PixelSize, layout.Font->Bold, layout.Font->Italic));
        if (layout.Font->Ink)
            label.SetTextColor(*layout.Font->Ink);
    }
    label.SetPlace(layout.Place);
    label.SetCaption(layout.Text);
}

// Edit boxes take their height from the font; only the width is the layout's.
void Configure(TEdit& edit, const ControlLayout& layout)
{
    edit.SetPlace(layout.Place);
    edit.SetWidth(layout.Width);
}

void Configure(TButton& button, const ControlLayout& layout)
{
    button.SetPlace(layout.Place);
    button.SetCaption(layout.Text);
}

Rect BoundsOf(const ControlLayout& layout)
{
    return {layout.Place.X, layout.Place.Y, layout.Width, layout.Height};
}

void Configure(TImage& image, const ControlLayout& layout)
{
    image.SetBounds(BoundsOf(layout));
}

void Configure(TGauge& gauge, const ControlLayout& layout)
{
    gauge.SetBounds(BoundsOf(layout));
    if (layout.BarColor)
        gauge.SetForeColor(*layout.BarColor);
}

// The input fields X1..X4 from the step's digits, filled from X4 to X1.
void ShowRow(std::initializer_list<TEdit*> inputs, const StepResult& step)
{
    for (int i = 3; i >= 0; --i)
        inputs.begin()[i]->SetText(step.InputDigits[i]);
}

// What a screen reader says as the answer field takes the focus: the question, the questions left
// and the gauge's percentage, so that the student hears all of it without leaving the field, and
// hears from the percentage whether the last answer counted.
std::string DescribeQuestion(std::initializer_list<TEdit*> inputs, const StepResult& step,
                             const TEdit& questionsLeft, const TGauge& gauge)
{
    std::string digits;
    for (std::size_t i = 0; i < inputs.size(); ++i)
        digits += (i == 0 ? "" : ", ") + inputs.begin()[i]->AccessibleName() + ' ' +
                  std::string(step.InputDigits[i]);
    return digits + ". " + questionsLeft.AccessibleName() + ' ' +
           std::to_string(step.QuestionsLeft) + ". Правильных ответов " +
           std::to_string(gauge.PercentDone()) + " %";
}

// The controls sorted by their places in an order.
std::vector<TControl*> InOrder(std::vector<std::pair<int, TControl*>> placed)
{
    std::sort(placed.begin(), placed.end());
    std::vector<TControl*> controls;
    for (const auto& [place, control] : placed)
        controls.push_back(control);
    return controls;
}

} // namespace

TForm1::TForm1() : TForm(ClientExtent), testRun_(BuiltVariant)
{
    SetFont(SansFont(WindowFontPixelSize));
    SetIcon(GateIconImages());

    std::vector<std::pair<int, TControl*>> tabStops, reading;
    for (const ControlLayout& layout : FormLayout()) {
        // The row's field says the control's class: make one of that class on the form, keep it
        // in the field, set it up by the Configure overload for its class, and wire its handler
        // if it is a button.
        TControl& control = std::visit(
            [&](auto field) -> TControl& {
                using Control =
                    std::remove_pointer_t<std::remove_reference_t<decltype(this->*field)>>;
                Control& made = Add<Control>();
                this->*field = &made;
                Configure(made, layout);
                if constexpr (std::is_base_of_v<TButton, Control>)
                    made.OnClick([this, handler = layout.OnClick] { (this->*handler)(); });
                return made;
            },
            layout.Field);
        control.SetName(layout.Name);
        if (!layout.AccessibleName.empty())
            control.SetAccessibleName(layout.AccessibleName);
        control.SetVisible(layout.Shown);
        if (layout.TabOrder >= 0)
            tabStops.emplace_back(layout.TabOrder, &control);
        reading.emplace_back(layout.ReadingOrder, &control);
    }
    // The grade is news wherever the focus is, and after it no control holds the focus.
    Label6->PresentAsNotification();
    SetTabOrder(InOrder(tabStops));
    SetReadingOrder(InOrder(reading));

    // All that differs between the three programs, from the variant the program is linked with
    // (which the test run above is given too).
    SetCaption(BuiltVariant.WindowCaption);
    SetColor(ColorOf(BuiltVariant.FormColor.Value));
    Label7->SetCaption(BuiltVariant.VariantLabel);
    const CircuitPicture& circuit = BuiltVariant.Picture;
    Image1->SetPicture({circuit.Width, circuit.Height},
                       [&circuit](TCanvas& canvas) { DrawCircuit(canvas, circuit); });
    Image1->SetAccessibleDescription(DescribeCircuit(circuit));

    // The picture never takes the focus; the button that starts the test carries its
    // description, so that the circuit is heard on the way along the tab order.
    BitBtn1->SetAccessibleDescription(Image1->AccessibleDescription());
}

void TForm1::BitBtn1Click()
{
    const StepResult step = testRun_.StartTest();
    Button1->SetEnabled(false);
    BitBtn2->SetEnabled(false);
    BitBtn2->SetVisible(true);
    ShowRow({Edit1, Edit2, Edit3, Edit4}, step);
    BitBtn1->SetEnabled(false);
    BitBtn2->SetEnabled(true);
    Edit5->SetAccessibleDescription(
        DescribeQuestion({Edit1, Edit2, Edit3, Edit4}, step, *Edit6, *Gauge1));
    Edit5->SetFocus();
    Edit6->SetText(std::to_string(step.QuestionsLeft));
}

void TForm1::BitBtn2Click()
{
    const StepResult step = testRun_.SubmitAnswer(Edit5->Text());
    Edit6->SetText(std::to_string(step.QuestionsLeft));
    if (step.GaugePoints != 0)
        Gauge1->AddProgress(step.GaugePoints);
    if (!step.Finished) {
        Edit5->SetText("");
        ShowRow({Edit1, Edit2, Edit3, Edit4}, step);
        // A student who answers quickly would otherwise hear the last question again.
        Edit5->RenewAccessibleDescription(
            DescribeQuestion({Edit1, Edit2, Edit3, Edit4}, step, *Edit6, *Gauge1));
        Edit5->SetFocus();
        return;
    }
    Label6->SetCaption(step.Grade);
    Button1->SetEnabled(true);
    BitBtn2->SetEnabled(false);
    for (TEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5})
        edit->SetText("");
    Button1->SetVisible(true);
    // No control holds the focus now. The grade is what a screen reader says of the control
    // that had it (Orca's where-am-I), of the first that Tab or Shift+Tab reaches, and of the
    // answer field, which would otherwise still describe the last question.
    for (TControl* control :
         std::initializer_list<TControl*>{BitBtn2, Edit1, Edit6, Button1, Edit5})
        control->SetAccessibleDescription(Label6->Caption());
}

void TForm1::Button1Click()
{
    Close();
}
