// SPDX-License-Identifier: GPL-3.0-or-later
#include "key_pacing.h"

#include <QKeyEvent>

// Times each key press handed to a widget and, after one that took over 20 ms, drops the
// auto-repeats that come within 10 ms of its end or of the last one dropped.
bool PacedApplication::notify(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !receiver->isWidgetType())
        return QApplication::notify(receiver, event);
    constexpr qint64 slowKeyMs = 20, waitingMs = 10;
    if (static_cast<QKeyEvent*>(event)->isAutoRepeat() && sinceSlowKey_.isValid() &&
        !sinceSlowKey_.hasExpired(waitingMs)) {
        // Restarted at each drop, so a long run of queued repeats goes whole.
        sinceSlowKey_.start();
        return true;
    }
    QElapsedTimer handling;
    handling.start();
    const bool handled = QApplication::notify(receiver, event);
    if (handling.hasExpired(slowKeyMs))
        sinceSlowKey_.start();
    else
        sinceSlowKey_.invalidate();
    return handled;
}
