// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_edit_internals.h"

#include <QtWidgets/private/qlineedit_p.h>
#include <QtWidgets/private/qwidgetlinecontrol_p.h>

// Goes through QLineEdit's private data to the line control, which keeps the undo history.
void ClearUndoHistory(QLineEdit& edit)
{
    QLineEditPrivate::get(&edit)->control->clearUndo();
}
