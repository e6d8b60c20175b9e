// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the controls tell screen readers beyond the data Qt gives them: which of Qt's
// accessibility events reach them at all.

// Edit boxes send no text or caret events while they lack the keyboard focus. Orca follows such
// events: one from a box that holds the focus by the time Orca reads its state makes Orca take
// the box as its focus without a word, and the focus event that follows then says nothing. A
// window that empties a box and then focuses it would so never be heard. What such a box holds
// is still read whenever a screen reader asks for it. Installed once, on first use.
void SendTextEventsOnlyFromFocusedEditBoxes();
