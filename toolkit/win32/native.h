// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window behind a control or form of the toolkit's face, for the backend and its tests.

#include "controls.h"
#include "form.h"
#include "win32_controls.h"
#include "win32_form.h"

// Leads from an object of the toolkit's face to the native object or window handle behind it. The
// pointer's static type picks the overload, and the casts are unchecked: they rely on the face's
// constructors, where a TLabel makes a Win32Label and a TEdit a Win32Edit. The pointers returned
// carry no ownership.
inline NativeControl* Window(const TControl* control)
{
    return &control->Native();
}

inline Win32Label* Window(const TLabel* label)
{
    return &static_cast<Win32Label&>(label->Native());
}

inline Win32Edit* Window(const TEdit* edit)
{
    return &static_cast<Win32Edit&>(edit->Native());
}

inline Win32Button* Window(const TButton* button)
{
    return &static_cast<Win32Button&>(button->Native());
}

inline Win32Image* Window(const TImage* image)
{
    return &static_cast<Win32Image&>(image->Native());
}

inline Win32Gauge* Window(const TGauge* gauge)
{
    return &static_cast<Win32Gauge&>(gauge->Native());
}

inline NativeForm* Window(const TForm* form)
{
    return &form->Native();
}

inline HWND Handle(const TControl* control)
{
    return control->Native().Handle();
}

inline HWND Handle(const TForm* form)
{
    return form->Native().Handle();
}
