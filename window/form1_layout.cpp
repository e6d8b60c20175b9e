// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1_layout.h"

namespace {

// Supplies the rows from which TForm1's constructor builds the window's controls. For each row the
// constructor visits the member pointer in Field, makes a control of that member's class, stores
// its address there and hands the row to the Configure overload for the class. The pointers in
// TForm1 have no initial value, so each needs its row here before the constructor or a click
// handler uses it.
constexpr Color clRed{255, 0, 0};
constexpr Color clBlue{0, 0, 255};
constexpr Color clAqua{0, 255, 255};
constexpr Color clLime{0, 255, 0};
// The same value as variant 2's form colour, so in that program Label8's background matches the
// window around it.
constexpr Color clYellow{255, 255, 0};
constexpr Color clFuchsia{255, 0, 255};
constexpr Color clMaroon{128, 0, 0};

} // namespace

// The span stays valid after the return because the array is static, built once on the first call.
// Row order decides only creation; TabOrder and ReadingOrder are sorted separately by InOrder, so
// their numbers must stay distinct or a tie falls to comparing addresses. For example, Label9 with
// 6 is read just before Edit6 with 7, though their rows lie far apart. Designated initializers
// must follow the member order of ControlLayout.
std::span<const ControlLayout> FormLayout()
{
    using F = TForm1;
    // Copied into the four X rows when the array is first built; later calls make it again, but
    // the rows no longer read it.
    const LabelFont inputCaption{13, true, false, clRed};
    // clang-format off
    static const ControlLayout layout[] = {
        {.Field = &F::Label1, .Name = "Label1", .Place = {80, 288}, .Text = "X1", .Background = clAqua, .Font = inputCaption, .ReadingOrder = 8},
        {.Field = &F::Label2, .Name = "Label2", .Place = {120, 288}, .Text = "X2", .Background = clAqua, .Font = inputCaption, .ReadingOrder = 10},
        {.Field = &F::Label3, .Name = "Label3", .Place = {160, 288}, .Text = "X3", .Background = clAqua, .Font = inputCaption, .ReadingOrder = 12},
        {.Field = &F::Label4, .Name = "Label4", .Place = {200, 288}, .Text = "X4", .Background = clAqua, .Font = inputCaption, .ReadingOrder = 14},
        {.Field = &F::Label5, .Name = "Label5", .Place = {304, 288}, .Text = "Y", .Background = clLime, .Font = LabelFont{16, true, false, clRed}, .ReadingOrder = 16},
        {.Field = &F::Label6, .Name = "Label6", .Place = {8, 0}, .Font = LabelFont{32, true, true, clMaroon}, .ReadingOrder = 0},
        {.Field = &F::Image1, .Name = "Image1", .Place = {0, 40}, .Width = 361, .Height = 241, .ReadingOrder = 2, .AccessibleName = "Схема"},
        {.Field = &F::Label7, .Name = "Label7", .Place = {384, 64}, .Font = LabelFont{32, true, true, clFuchsia}, .ReadingOrder = 3},
        {.Field = &F::Gauge1, .Name = "Gauge1", .Place = {368, 152}, .Width = 217, .Height = 17, .BarColor = clBlue, .ReadingOrder = 5, .AccessibleName = "% правильных ответов"},
        {.Field = &F::Label8, .Name = "Label8", .Place = {392, 120}, .Text = "% правильных ответов", .Background = clYellow, .Font = LabelFont{15, true, false, clBlue}, .ReadingOrder = 4},
        {.Field = &F::Label9, .Name = "Label9", .Place = {416, 216}, .Text = "Осталось вопросов", .Font = LabelFont{13, false, false, {}}, .ReadingOrder = 6},
        {.Field = &F::Edit1, .Name = "Edit1", .Place = {72, 312}, .Width = 33, .TabOrder = 0, .ReadingOrder = 9, .AccessibleName = "X1"},
        {.Field = &F::Edit2, .Name = "Edit2", .Place = {112, 312}, .Width = 33, .TabOrder = 1, .ReadingOrder = 11, .AccessibleName = "X2"},
        {.Field = &F::Edit3, .Name = "Edit3", .Place = {152, 312}, .Width = 33, .TabOrder = 2, .ReadingOrder = 13, .AccessibleName = "X3"},
        {.Field = &F::Edit4, .Name = "Edit4", .Place = {192, 312}, .Width = 33, .TabOrder = 3, .ReadingOrder = 15, .AccessibleName = "X4"},
        {.Field = &F::BitBtn1, .Name = "BitBtn1", .Place = {448, 312}, .Text = "Старт", .TabOrder = 4, .ReadingOrder = 19, .OnClick = &F::BitBtn1Click},
        {.Field = &F::BitBtn2, .Name = "BitBtn2", .Place = {352, 312}, .Text = "Ответ", .Shown = false, .TabOrder = 5, .ReadingOrder = 18, .OnClick = &F::BitBtn2Click},
        {.Field = &F::Button1, .Name = "Button1", .Place = {448, 24}, .Text = "Выход", .Shown = false, .TabOrder = 6, .ReadingOrder = 1, .OnClick = &F::Button1Click},
        {.Field = &F::Edit5, .Name = "Edit5", .Place = {288, 312}, .Width = 41, .TabOrder = 7, .ReadingOrder = 17, .AccessibleName = "Y"},
        {.Field = &F::Edit6, .Name = "Edit6", .Place = {464, 240}, .Width = 25, .TabOrder = 8, .ReadingOrder = 7, .AccessibleName = "Осталось вопросов"},
    };
    // clang-format on
    return layout;
}
