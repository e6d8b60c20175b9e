// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program told the system's annotation service (IAccPropServices) of each window's
// accessible object, recorded by a stand-in for the service that COM gives the program in its
// place: Wine's own service takes no annotation, and Windows' cannot be read back in-process.
// Screen readers read these as the controls' names, descriptions, roles and values.

#include "windows_api.h"

#include <optional>
#include <string>

struct Annotations {
    std::optional<std::wstring> Name, Description, Value;
    std::optional<long> Role, LiveSetting;
};

// Puts the stand-in in the service's place, for the whole test program, in the thread's COM
// apartment: before the program's first annotation, which finds the service once.
void RecordAnnotations();
// What a screen reader reads of the window's own accessible object: the window is asked for
// it (WM_GETOBJECT), as a reader asks, and then what the object was last told, since its
// annotations were cleared, is read.
Annotations AnnotationsOf(HWND window);
// What the window's accessible object has been told so far, with nobody asking for it.
Annotations AnnotationsGiven(HWND window);
// The live setting the program gives a notification label: "polite" (1), where the system has no
// UI Automation notifications to say the news with (before Windows 10 1709, Wine 8); none where
// it has them, so that a reader of UI Automation does not hear the news twice.
std::optional<long> NotificationLiveSetting();
