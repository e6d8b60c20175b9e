// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What screen readers are told of a control beyond what the system knows of its window: its
// name, description, role and value as annotations of its accessible object (the system's
// annotation service, IAccPropServices, found through COM), and news spoken wherever the focus
// is. Where the service or the system's way of speaking news is missing, the program does
// without it.

#include "windows_api.h"

#include <string>

void AnnotateName(HWND control, const std::wstring& name);
void AnnotateDescription(HWND control, const std::wstring& description);
void AnnotateRole(HWND control, long role);
void AnnotateValue(HWND control, const std::wstring& value);
// A live region for UI Automation's readers, which then read the control out when they are told
// it has changed; only where the system has no notifications for them (Announce), or they would
// hear the news twice. Readers that follow the window through MSAA take the change as it comes.
void AnnotateAsLiveRegion(HWND control);
// The annotations go with the window.
void ClearAnnotations(HWND control);

// Has the text spoken wherever the focus is: as a change of the control's live region, and as a
// UI Automation notification where the system has them (Windows 10 1709 on), which some systems
// take without passing it on.
void Announce(HWND control, const std::wstring& text);
// Tells screen readers that the control's value has changed.
void AnnounceValueChange(HWND control);
