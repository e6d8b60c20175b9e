// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What an edit box needs of QLineEdit's insides, which Qt offers no public way to reach. Kept
// here, in one place, since they change between Qt versions. Workarounds of QLineEdit in Qt 6.4
// and 6.8, which lays out and paints its whole text at every paint and blink and keeps every
// step of every edit; they can go when it paints only what shows and bounds its history.

#include <QFont>
#include <QImage>
#include <QString>

class QLineEdit;

// The box's undo history, as Qt keeps it: a list of steps, one for each character an edit typed,
// pasted or deleted, with marks between edits, and the place up to which the steps are done (the
// rest are undone, for redo). Undo and redo move the place; an edit drops the steps after it and
// adds its own there.
qsizetype UndoSteps(QLineEdit& edit);
int UndoPlace(QLineEdit& edit);
// Forgets the steps before the place given, so that undo goes back no further; the text, cursor,
// selection and every later step stay.
void ForgetUndoStepsBefore(QLineEdit& edit, int place);

// Lays the text out left to right, as the platform's edit boxes do, rather than in the
// direction of its first letter that has one; Qt would look for that letter through the whole
// text at every paint and every blink of the cursor.
void LayOutLeftToRight(QLineEdit& edit);

// What the last paint found and drew, kept while what the box shows stays: finding the cursor
// and the part of the text that shows is a walk along the text, and drawing the text measures its
// glyphs. The text is held, so that it is known again by its data; its width and font tell of a
// new layout.
struct ShownTextPlace {
    QString Text;
    qreal Width = -1;
    QFont Font;
    // Whether a part of the text laid out alone looks as it does in the whole: not where the
    // directions of its letters reorder it, nor where tabs stop at places along the whole line.
    // Such a text is drawn whole, once for each change of what shows.
    bool InParts = false;
    // The text's height as Qt measures it for the line.
    int Height = 0;
    int Cursor = -1;
    int CursorX = 0;
    int Left = 0, Right = -1;
    // The characters laid out, those that show and those near enough to reach into the view.
    int First = 0, Last = 0;
    qreal FirstX = 0;

    // The box's contents as drawn, without the cursor and with it, and what they were drawn for.
    struct Picture {
        QRect Contents;
        QPoint TopLeft;
        int Cursor = -1, SelectionStart = 0, SelectionEnd = 0, CursorWidth = 0, State = 0;
        qint64 Palette = 0;
        int ColorGroup = 0, Format = 0;
        qreal DevicePixelRatio = 0;
        const void* Style = nullptr;
        bool operator==(const Picture&) const = default;
    } Drawn;
    QImage Plain, WithCursor;
};

// Paints the box as QLineEdit::paintEvent does, frame, text, selection and cursor (where the box
// shows one and cursorShown says it is in its shown phase), scrolled alike; but it draws the text
// once for each change of what shows, and where it can, only the part that shows. Qt measures and
// draws the whole text at every paint, and so at every blink of the cursor. False, having painted
// nothing, where Qt must paint the box itself: text being composed by an input method, an input
// mask, hidden text.
bool PaintShownTextOnly(QLineEdit& edit, ShownTextPlace& place, bool cursorShown);

// Turns Qt's own blinking of the box's cursor on or off; off, Qt shows the cursor steadily.
void SetQtCursorBlinking(QLineEdit& edit, bool blinking);
