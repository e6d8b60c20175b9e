// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_events.h"

#include <QAccessible>
#include <QLineEdit>

namespace {

QAccessible::UpdateHandler earlierHandler = nullptr;

bool IsTextEvent(QAccessible::Event type)
{
    switch (type) {
    case QAccessible::TextCaretMoved:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextSelectionChanged: return true;
    default: return false;
    }
}

bool FromUnfocusedEditBox(const QAccessibleEvent& event)
{
    const auto* edit = qobject_cast<const QLineEdit*>(event.object());
    return edit && !edit->hasFocus() && IsTextEvent(event.type());
}

void PassOnUnlessWithheld(QAccessibleEvent* event)
{
    if (FromUnfocusedEditBox(*event))
        return;
    if (earlierHandler) {
        earlierHandler(event);
        return;
    }
    // Qt's own delivery to the platform runs only while no handler is installed, and Qt offers
    // no other way to reach it; all of this runs on the one GUI thread.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&PassOnUnlessWithheld);
}

} // namespace

void SendTextEventsOnlyFromFocusedEditBoxes()
{
    static const bool installed =
        (earlierHandler = QAccessible::installUpdateHandler(&PassOnUnlessWithheld), true);
    Q_UNUSED(installed);
}
