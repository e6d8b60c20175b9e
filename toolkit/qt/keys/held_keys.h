// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which keys are held down, told from the key events as the window system delivers them: a
// press of a key still held is one of its auto-repeats; a key let go and pressed again is a new
// keystroke, however soon it comes.
//
// Qt's own word on it (QKeyEvent::isAutoRepeat) is a guess on X, where the server reports each
// auto-repeat as a release and a press at the same millisecond: Qt takes any release that the
// same key's press follows at the same millisecond for a repeat, and so two quick taps of a key
// (sent by a program, or typed while a loaded machine stamps them late) for a tap and a repeat.
// Asked to (AskForRealKeyReleases), the X server reports auto-repeats as presses alone, so that
// each release it sends is a key let go; Qt then calls the repeats new presses and the second of
// two quick taps still a repeat, and HeldKeys puts both right. Where releases are not known to
// be real (Wayland, where Qt repeats a held key itself and marks the releases it makes up as
// repeats; an X server without that choice), Qt's word stands.

#include <QtGlobal>

#include <set>

class QKeyEvent;

// On X, asks the server to report the auto-repeats of a held key as presses alone, with no
// release in between, over Qt's own connection; true where it does. False on other platforms.
bool AskForRealKeyReleases();

class HeldKeys {
public:
    // releasesAreReal: every release the window system reports is a key let go.
    explicit HeldKeys(bool releasesAreReal) : releasesAreReal_(releasesAreReal) {}

    // Follows a key press or release and makes its auto-repeat mark say what happened; true for
    // the press of a key still held. Keys without a scan code (made up by a program rather than
    // typed) keep Qt's mark.
    bool Follow(QKeyEvent& key);
    // Takes every key for let go: their releases go to the window that has the keyboard now.
    void Forget() { held_.clear(); }

private:
    bool releasesAreReal_;
    std::set<quint32> held_;
};
