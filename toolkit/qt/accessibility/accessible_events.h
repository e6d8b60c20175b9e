// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the controls tell screen readers beyond the data Qt gives them, and which of Qt's
// accessibility events reach screen readers at all. Installed once, on first use. Workarounds of
// how Orca 43 (Debian 12) and 48 (Debian 13) read Qt's events; each says when it can go.

class QLabel;
class QString;
class QWidget;

// Edit boxes send no text or caret events while they lack the keyboard focus. Orca follows such
// events: one from a box that holds the focus by the time Orca reads its state makes Orca take
// the box as its focus without a word, and the focus event that follows then says nothing. A
// window that empties a box and then focuses it would so never be heard. What such a box holds
// is still read whenever a screen reader asks for it. Both can go when Orca takes the focus from
// focus events alone and reads a shown control's state anew.
//
// Hidden controls send no state events. A screen reader that heard of one would read and keep
// the whole state of the hidden control, and the event that tells it the control is showing
// later changes only the "showing" part of what it kept: Orca's flat review, which wants
// "visible" as well, would then never find the control.
void FilterAccessibleEvents();

// Makes screen readers see the label as a notification, which appears to them each time it gets
// a caption that is not empty: Orca speaks it then, wherever the focus is. Its name is its
// caption. Call before the window is shown.
void PresentAsNotification(QLabel& label);

// Gives the control a new accessible object, which screen readers take for one they have not read
// yet. Orca 48 keeps what it has read of an object, its description among it, for up to two
// seconds: a control whose description changed in that time would be heard with the old one
// when it takes the focus. Call while the control lacks the focus, before changing what it says;
// a screen reader that kept the old object finds it gone. It can go when Orca reads a changed
// description anew.
void RenewAccessible(QWidget& control);

// Gives the control a new accessible object, as RenewAccessible does, that has this description.
// Where the control holds the focus, as a box whose window is answered through its accessible
// actions does, screen readers are told that the new object has it; they would otherwise stay on
// the old one, which is gone, and never hear the new description.
void RenewDescription(QWidget& control, const QString& description);
