// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Qt widget behind a control or form of the toolkit's face, for the backend and its tests.

#include "controls.h"
#include "form.h"
#include "qt_controls.h"
#include "qt_form.h"

inline QWidget* Widget(TControl* control)
{
    return &control->Native().Widget();
}

inline QtLabel* Widget(TLabel* label)
{
    return &static_cast<QtLabel&>(label->Native());
}

inline QtEdit* Widget(TEdit* edit)
{
    return &static_cast<QtEdit&>(edit->Native());
}

inline QtButton* Widget(TButton* button)
{
    return &static_cast<QtButton&>(button->Native());
}

inline QtImage* Widget(TImage* image)
{
    return &static_cast<QtImage&>(image->Native());
}

inline QtGauge* Widget(TGauge* gauge)
{
    return &static_cast<QtGauge&>(gauge->Native());
}

inline NativeForm* Widget(const TForm* form)
{
    return &form->Native();
}
