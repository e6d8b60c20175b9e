// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's application object, which drops the auto-repeats of a key that pile up while the key
// before them takes longer to handle than the keyboard takes to repeat it.
//
// A keyboard repeats a held key every 20 to 50 ms. Where one key press took longer than that to
// handle (a paste, or a keystroke into a megabyte of text), the repeats that came in meanwhile
// are all waiting when it ends and would each be handled in turn, long after the key has been
// let go. Those that arrive at once after a slow key are dropped; the next repeat, which the
// keyboard sends after the program has caught up, is handled as usual. A key let go and pressed
// again is never dropped, however soon it comes: HeldKeys tells the two apart, and every key
// event handed on says whether it is a repeat of a key still held. A workaround of Qt (6.4 and
// 6.8) handing on every queued repeat; it can go when Qt paces them.

#include "keys/held_keys.h"

#include <QApplication>
#include <QElapsedTimer>

class PacedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;

private:
    QElapsedTimer sinceSlowKey_;
    HeldKeys heldKeys_{AskForRealKeyReleases()}; // once Qt has connected to the display
};
