// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/accessible_events.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>

namespace {

// Stands between Qt's accessibility events and the platform. Deliver, installed as Qt's update
// handler, drops the events that Withheld names, hands the others to PassOn, and follows a new
// caption on a notification label with an event that shows the label. The property named here
// marks such labels, both for Deliver and for the factory that makes their interfaces. Renewing a
// control's interface makes Qt build the next one afresh, which is how a label marked late still
// gets its role.
constexpr char notificationProperty[] = "presentedAsNotification";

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

// An edit box is a widget too, so both tests apply to it; events of objects that are no widgets
// pass.
bool Withheld(const QAccessibleEvent& event)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(event.object()))
        if (!edit->hasFocus() && IsTextEvent(event.type()))
            return true;
    if (const auto* widget = qobject_cast<const QWidget*>(event.object()))
        if (!widget->isVisible() && event.type() == QAccessible::StateChanged)
            return true;
    return false;
}

// Declared ahead because PassOn reinstalls Deliver, which itself calls PassOn.
void Deliver(QAccessibleEvent* event);

void PassOn(QAccessibleEvent* event)
{
    if (earlierHandler) {
        earlierHandler(event);
        return;
    }
    // Qt delivers an event to the platform only while no handler is installed, and it offers no
    // other way there. Everything here runs on the one GUI thread.
    QAccessible::installUpdateHandler(nullptr);
    // With Deliver still installed, this call would come straight back to it and never end.
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&Deliver);
}

void Deliver(QAccessibleEvent* event)
{
    if (Withheld(*event))
        return;
    PassOn(event);
    const auto* label = qobject_cast<QLabel*>(event->object());
    if (label && event->type() == QAccessible::NameChanged &&
        label->property(notificationProperty).toBool() && !label->text().isEmpty()) {
        // Sent after the name change, so the new caption is announced before the label appears.
        QAccessibleEvent appeared(event->object(), QAccessible::ObjectShow);
        PassOn(&appeared);
    }
}

class NotificationInterface : public QAccessibleWidget {
public:
    explicit NotificationInterface(QLabel* label)
        : QAccessibleWidget(label, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the label wins over its caption. The cast holds because the
        // constructor takes only a QLabel.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

} // namespace

void FilterAccessibleEvents()
{
    // Runs once, however often it is called: a second installation would return Deliver itself as
    // the earlier handler, and PassOn would then call it without end.
    static const bool installed =
        (earlierHandler = QAccessible::installUpdateHandler(&Deliver), true);
    Q_UNUSED(installed);
}

void PresentAsNotification(QLabel& label)
{
    // For an unmarked object the factory gives null, which leaves it to Qt's other factories.
    static const bool installed =
        (QAccessible::installFactory([](const QString&, QObject* object) {
             auto* notification = qobject_cast<QLabel*>(object);
             return notification && notification->property(notificationProperty).toBool()
                        ? static_cast<QAccessibleInterface*>(
                              new NotificationInterface(notification))
                        : nullptr;
         }),
         true);
    Q_UNUSED(installed);
    FilterAccessibleEvents();
    // Set before the renewal, since the factory reads the mark when it makes an interface.
    label.setProperty(notificationProperty, true);
    // Qt keeps any interface it made for the label before; the next one comes from the factory.
    RenewAccessible(label);
}

void RenewAccessible(QWidget& control)
{
    if (QAccessibleInterface* kept = QAccessible::queryAccessibleInterface(&control))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(kept));
}

// The old object goes first, so that the change of description is already reported for the new
// one.
void RenewDescription(QWidget& control, const QString& description)
{
    RenewAccessible(control);
    control.setAccessibleDescription(description);
    // After the description, so that what the screen reader reads on the focus is new.
    if (control.hasFocus()) {
        QAccessibleEvent focus(&control, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}
