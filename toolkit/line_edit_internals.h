// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What an edit box needs of QLineEdit's insides, which Qt offers no public way to reach. Kept
// here, in one place, since they change between Qt versions.

class QLineEdit;

// Forgets every step of the box's undo history; the text, cursor and selection stay.
void ClearUndoHistory(QLineEdit& edit);
