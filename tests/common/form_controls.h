// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's controls as the layout's table names them, for the window's tests on either
// backend: ControlsOf(form)[Edit5] is form.Edit5.

#include "expected_layout.h"
#include "form1.h"

#include <array>

inline std::array<TControl*, ControlCount> ControlsOf(const TForm1& form)
{
    return {form.Label1,  form.Label2,  form.Label3,  form.Label4, form.Label5,
            form.Label6,  form.Image1,  form.Label7,  form.Gauge1, form.Label8,
            form.Label9,  form.Edit1,   form.Edit2,   form.Edit3,  form.Edit4,
            form.BitBtn1, form.BitBtn2, form.Button1, form.Edit5,  form.Edit6};
}
