// SPDX-License-Identifier: GPL-3.0-or-later
#include "keys/key_pacing.h"

#include <QKeyEvent>

bool PacedApplication::notify(QObject* receiver, QEvent* event)
{
    if (!receiver->isWindowType())
        return QApplication::notify(receiver, event);
    // The releases of the keys held now go to the window that takes the keyboard.
    if (event->type() == QEvent::FocusOut)
        heldKeys_.Forget();
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QApplication::notify(receiver, event);
    // Each keystroke comes once from the window system. A screen reader's bridge holds it back
    // and hands the window a copy, which keeps the mark the keystroke was given here.
    auto& key = *static_cast<QKeyEvent*>(event);
    const bool repeat = event->spontaneous() ? heldKeys_.Follow(key) : key.isAutoRepeat();
    if (event->type() == QEvent::KeyRelease)
        return QApplication::notify(receiver, event);
    constexpr qint64 slowKeyMs = 20, waitingMs = 10;
    if (repeat && sinceSlowKey_.isValid() && !sinceSlowKey_.hasExpired(waitingMs)) {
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
