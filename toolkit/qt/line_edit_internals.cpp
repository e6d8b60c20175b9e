// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_edit_internals.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QtWidgets/private/qlineedit_p.h>
#include <QtWidgets/private/qwidgetlinecontrol_p.h>

#include <algorithm>

namespace {

// A box whose initStyleOption is reachable.
class LineEdit : public QLineEdit {
public:
    static QStyleOptionFrame Panel(const QLineEdit& edit)
    {
        QStyleOptionFrame panel;
        static_cast<const LineEdit&>(edit).initStyleOption(&panel);
        return panel;
    }
};

// Characters laid out beyond each edge of what shows, so that the shaping of the part is that
// of the whole text where it shows.
constexpr int margin = 16;

// Qt's space between the box's contents and its text (QLineEditPrivate::horizontalMargin, which
// the library does not export).
constexpr int horizontalMargin = 2;

// Qt keeps the undo history in private members of the box's line control, which nothing public
// reaches. Names in an explicit instantiation are exempt from access checks, so the members are
// handed out by friend functions that their instantiations define.
template <class Member, auto pointer> struct Reach {
    friend constexpr auto Pointer(Member) { return pointer; }
};
struct History {
    friend constexpr auto Pointer(History);
};
struct UndoState {
    friend constexpr auto Pointer(UndoState);
};
struct ModifiedState {
    friend constexpr auto Pointer(ModifiedState);
};
struct SeparatorStep {
    friend constexpr auto Pointer(SeparatorStep);
};
template struct Reach<History, &QWidgetLineControl::m_history>;
template struct Reach<UndoState, &QWidgetLineControl::m_undoState>;
template struct Reach<ModifiedState, &QWidgetLineControl::m_modifiedState>;
template struct Reach<SeparatorStep, QWidgetLineControl::Separator>;

QWidgetLineControl& Control(QLineEdit& edit)
{
    return *QLineEditPrivate::get(&edit)->control;
}

} // namespace

qsizetype UndoSteps(QLineEdit& edit)
{
    return static_cast<qsizetype>((Control(edit).*Pointer(History{})).size());
}

int UndoPlace(QLineEdit& edit)
{
    return Control(edit).*Pointer(UndoState{});
}

// The first step left is never a mark between edits, as in a history that Qt began: undo would
// stop short of the mark, and redo at it, having done nothing.
void ForgetUndoStepsBefore(QLineEdit& edit, int place)
{
    QWidgetLineControl& control = Control(edit);
    auto& history = control.*Pointer(History{});
    while (place < static_cast<int>(history.size()) &&
           history[place].type == Pointer(SeparatorStep{}))
        ++place;
    history.erase(history.begin(), history.begin() + place);
    int& undoState = control.*Pointer(UndoState{});
    undoState = std::max(0, undoState - place);
    // The unmodified text's place, gone with the steps before it, is nowhere now.
    int& modifiedState = control.*Pointer(ModifiedState{});
    modifiedState = modifiedState >= place ? modifiedState - place : -1;
}

void LayOutLeftToRight(QLineEdit& edit)
{
    QLineEditPrivate::get(&edit)->control->setLayoutDirection(Qt::LeftToRight);
}

void SetQtCursorBlinking(QLineEdit& edit, bool blinking)
{
    QLineEditPrivate::get(&edit)->control->setBlinkingCursorEnabled(blinking);
}

bool PaintShownTextOnly(QLineEdit& edit, ShownTextPlace& place, bool cursorShown)
{
    QLineEditPrivate* d = QLineEditPrivate::get(&edit);
    QWidgetLineControl* control = d->control;
    if (!control->preeditAreaText().isEmpty() || !control->inputMask().isEmpty() ||
        edit.echoMode() != QLineEdit::Normal || control->text().isEmpty() ||
        control->layoutDirection() != Qt::LeftToRight)
        return false;

    QTextLayout* whole = control->textLayout();
    const QTextLine wholeLine = whole->lineAt(0);
    const QString text = whole->text();
    if (text.constData() != place.Text.constData() || text.size() != place.Text.size() ||
        wholeLine.naturalTextWidth() != place.Width) {
        place = ShownTextPlace{};
        place.Text = text;
        place.Width = wholeLine.naturalTextWidth();
    }
    if (place.Cursor != control->cursorPosition()) {
        place.Cursor = control->cursorPosition();
        place.CursorX = qRound(control->cursorToX());
    }

    QPainter painter(&edit);
    const QPalette palette = edit.palette();
    QStyleOptionFrame panel = LineEdit::Panel(edit);
    edit.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, &edit);
    const QRect contents = edit.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, &edit)
                               .marginsRemoved(edit.textMargins());
    painter.setClipRect(contents);

    // Qt measures the whole text for the line's height; a text in the box's own font is as
    // high as the font.
    const QFontMetrics metrics = edit.fontMetrics();
    const int lineHeight = metrics.height();
    d->vscroll = contents.y() + (contents.height() - lineHeight + 1) / 2;
    const QRect lineRect(contents.x() + horizontalMargin, d->vscroll,
                         contents.width() - 2 * horizontalMargin, lineHeight);

    // Scrolled as Qt scrolls it: the cursor kept in view, the text's end kept at the right edge.
    const int cursorX = place.CursorX;
    const int widthUsed = qRound(control->naturalTextWidth()) + 1;
    int& hscroll = d->hscroll;
    if (widthUsed <= lineRect.width())
        hscroll = 0;
    else if (cursorX - hscroll >= lineRect.width())
        hscroll = cursorX - lineRect.width() + 1;
    else if (cursorX - hscroll < 0 && hscroll < widthUsed)
        hscroll = cursorX;
    else if (widthUsed - hscroll < lineRect.width())
        hscroll = widthUsed - lineRect.width() + 1;
    else
        hscroll = std::max(0, hscroll);
    const QPoint topLeft =
        lineRect.topLeft() - QPoint(hscroll, control->ascent() - metrics.ascent());

    // The characters that show, with a margin each side, laid out alone where they stand in the
    // whole text's line.
    const int left = contents.left() - topLeft.x();
    const int right = contents.right() - topLeft.x();
    if (left != place.Left || right != place.Right) {
        place.Left = left;
        place.Right = right;
        place.First = std::max(0, wholeLine.xToCursor(left) - margin);
        place.Last = std::min(static_cast<int>(text.size()), wholeLine.xToCursor(right) + margin);
        place.FirstX = wholeLine.cursorToX(place.First);
    }
    const int first = place.First;
    const int last = place.Last;
    QTextLayout shown(text.mid(first, last - first), whole->font());
    shown.setTextOption(whole->textOption());
    shown.beginLayout();
    const QTextLine shownLine = shown.createLine();
    shown.endLayout();
    const QPointF shownAt(topLeft.x() + place.FirstX,
                          topLeft.y() + wholeLine.ascent() - shownLine.ascent());

    QList<QTextLayout::FormatRange> selections;
    if (edit.hasSelectedText()) {
        if (control->palette() != palette ||
            control->palette().currentColorGroup() != palette.currentColorGroup())
            control->setPalette(palette);
        const int start = std::max(edit.selectionStart(), first);
        const int end = std::min(edit.selectionEnd(), last);
        if (start < end) {
            QTextLayout::FormatRange selection;
            selection.start = start - first;
            selection.length = end - start;
            selection.format.setBackground(palette.brush(QPalette::Highlight));
            selection.format.setForeground(palette.brush(QPalette::HighlightedText));
            selections.append(selection);
        }
    }
    painter.setPen(palette.text().color());
    shown.draw(&painter, shownAt, selections, contents);

    const int cursor = control->cursorPosition();
    if (d->cursorVisible && !edit.isReadOnly() && cursorShown && control->cursorBlinkStatus() &&
        cursor >= first && cursor <= last) {
        control->setCursorWidth(edit.style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel));
        shown.drawCursor(&painter, shownAt, cursor - first, control->cursorWidth());
    }
    return true;
}
