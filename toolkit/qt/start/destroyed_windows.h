// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A top-level window that another X client destroys (XDestroyWindow, as `xdotool windowclose`
// does) is gone from the screen, while Qt takes it for shown still: the program would run on
// for ever with no window. Such a window is closed as a close request closes it, and with the
// last of them the program ends, with exit code 0. Workaround of Qt (6.4), which leaves the
// destruction of its windows by others unheeded; it can go when Qt closes them itself.

#include <QAbstractNativeEventFilter>

class ClosingWindowsDestroyedElsewhere : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};
