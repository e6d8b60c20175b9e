#include "form1_layout.h"

namespace {

const QColor clRed(255, 0, 0);
const QColor clBlue(0, 0, 255);
const QColor clAqua(0, 255, 255);
const QColor clLime(0, 255, 0);
const QColor clYellow(255, 255, 0);
const QColor clFuchsia(255, 0, 255);
const QColor clMaroon(128, 0, 0);

} // namespace

std::span<const ControlLayout> FormLayout()
{
    using F = TForm1;
    const LabelFont inputCaption{13, true, false, clRed};
    // clang-format off
    static const ControlLayout layout[] = {
        {&F::Label1, "Label1", {80, 288, 18, 16}, "X1", clAqua, inputCaption, {}, true, -1, nullptr, ""},
        {&F::Label2, "Label2", {120, 288, 18, 16}, "X2", clAqua, inputCaption, {}, true, -1, nullptr, ""},
        {&F::Label3, "Label3", {160, 288, 18, 16}, "X3", clAqua, inputCaption, {}, true, -1, nullptr, ""},
        {&F::Label4, "Label4", {200, 288, 18, 16}, "X4", clAqua, inputCaption, {}, true, -1, nullptr, ""},
        {&F::Label5, "Label5", {304, 288, 13, 20}, "Y", clLime, LabelFont{16, true, false, clRed}, {}, true, -1, nullptr, ""},
        {&F::Label6, "Label6", {8, 0, 29, 37}, "", {}, LabelFont{32, true, true, clMaroon}, {}, true, -1, nullptr, ""},
        {&F::Image1, "Image1", {0, 40, 361, 241}, "", {}, {}, {}, true, -1, nullptr, "Схема"},
        {&F::Label7, "Label7", {384, 64, 195, 37}, BuiltVariant.VariantLabel, {}, LabelFont{32, true, true, clFuchsia}, {}, true, -1, nullptr, ""},
        {&F::Gauge1, "Gauge1", {368, 152, 217, 17}, "", {}, {}, clBlue, true, -1, nullptr, "% правильных ответов"},
        {&F::Label8, "Label8", {392, 120, 171, 16}, "% правильных ответов", clYellow, LabelFont{15, true, false, clBlue}, {}, true, -1, nullptr, ""},
        {&F::Label9, "Label9", {416, 216, 128, 16}, "Осталось вопросов", {}, LabelFont{13, false, false, {}}, {}, true, -1, nullptr, ""},
        {&F::Edit1, "Edit1", {72, 312, 33, 21}, "", {}, {}, {}, true, 0, nullptr, "X1"},
        {&F::Edit2, "Edit2", {112, 312, 33, 21}, "", {}, {}, {}, true, 1, nullptr, "X2"},
        {&F::Edit3, "Edit3", {152, 312, 33, 21}, "", {}, {}, {}, true, 2, nullptr, "X3"},
        {&F::Edit4, "Edit4", {192, 312, 33, 21}, "", {}, {}, {}, true, 3, nullptr, "X4"},
        {&F::BitBtn1, "BitBtn1", {448, 312, 75, 25}, "Старт", {}, {}, {}, true, 4, &F::BitBtn1Click, ""},
        {&F::BitBtn2, "BitBtn2", {352, 312, 75, 25}, "Ответ", {}, {}, {}, false, 5, &F::BitBtn2Click, ""},
        {&F::Button1, "Button1", {448, 24, 75, 25}, "Выход", {}, {}, {}, false, 6, &F::Button1Click, ""},
        {&F::Edit5, "Edit5", {288, 312, 41, 21}, "", {}, {}, {}, true, 7, nullptr, "Y"},
        {&F::Edit6, "Edit6", {464, 240, 25, 21}, "", {}, {}, {}, true, 8, nullptr, "Осталось вопросов"},
    };
    // clang-format on
    return layout;
}
