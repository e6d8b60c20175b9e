// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_edit_internals.h"

#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QtGui/private/qtextengine_p.h>
#include <QtWidgets/private/qlineedit_p.h>
#include <QtWidgets/private/qwidgetlinecontrol_p.h>

#include <algorithm>
#include <functional>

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

// Characters that lay the text out in another order than theirs, or at places that depend on the
// whole line: letters written right to left and the marks that embed or isolate a direction; tabs,
// which stop at places along the line; and those that Qt shows as spaces.
bool ReordersOrMoves(char32_t c)
{
    switch (QChar::direction(c)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI: return true;
    default:
        return c < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
               c == QChar::ObjectReplacementCharacter;
    }
}

bool LaysOutInParts(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(text[i], text[i + 1]), ++i;
        if (ReordersOrMoves(c))
            return false;
    }
    return true;
}

// The height of the text's glyphs, which Qt's paint takes for the line's where it is more than
// the font's, measured as QFontMetrics::boundingRect measures it. A text that lays out in parts
// is shaped there as in the box's own layout, which holds its glyphs already.
int TextHeight(const QLineEdit& edit, QWidgetLineControl& control, bool inParts)
{
    if (!inParts)
        return edit.fontMetrics().boundingRect(control.text()).height();
    return qRound(control.textLayout()->engine()->boundingBox(0, control.text().size()).height);
}

// Draws the characters that show laid out alone where they stand in the whole text's line. Qt
// shapes a text in items, words or runs of at most a few thousand characters, each alone: the part
// is made of the whole text's items that show, with those that a glyph's ink may reach from beyond
// the edges. False, having drawn nothing, where the part's line is not as high as the whole's,
// which a selection fills.
bool DrawShownPart(QPainter& painter, QLineEdit& edit, ShownTextPlace& place, QPoint topLeft,
                   const QRect& contents)
{
    QTextLayout* whole = QLineEditPrivate::get(&edit)->control->textLayout();
    const QTextLine wholeLine = whole->lineAt(0);
    const int reach = qCeil(wholeLine.height());
    const int left = contents.left() - topLeft.x() - reach;
    const int right = contents.right() - topLeft.x() + reach;
    if (left != place.Left || right != place.Right) {
        place.Left = left;
        place.Right = right;
        const QScriptItemArray& items = whole->engine()->layoutData->items;
        QFixed x = 0;
        int item = 0;
        for (; item + 1 < items.size() && x + items[item].width <= left; ++item)
            x += items[item].width;
        // Where the whole line is measured up to: at the start of a character, marks and joined
        // sequences whole.
        for (; item > 0 && !whole->isValidCursorPosition(items[item].position); --item)
            x -= items[item - 1].width;
        place.First = items[item].position;
        for (; item + 1 < items.size() && x + items[item].width <= right; ++item)
            x += items[item].width;
        place.Last = item + 1 < items.size() ? items[item + 1].position : place.Text.size();
        place.FirstX = wholeLine.cursorToX(place.First);
    }
    const int first = place.First;
    const int last = place.Last;
    QTextLayout shown(place.Text.mid(first, last - first), whole->font());
    shown.setTextOption(whole->textOption());
    shown.beginLayout();
    const QTextLine shownLine = shown.createLine();
    shown.endLayout();

    QList<QTextLayout::FormatRange> selections;
    const int start = std::max(edit.selectionStart(), first);
    const int end = std::min(edit.selectionEnd(), last);
    if (edit.hasSelectedText() && start < end) {
        if (shownLine.ascent() != wholeLine.ascent() || shownLine.descent() != wholeLine.descent())
            return false;
        QTextLayout::FormatRange selection;
        selection.start = start - first;
        selection.length = end - start;
        selection.format.setBackground(edit.palette().brush(QPalette::Highlight));
        selection.format.setForeground(edit.palette().brush(QPalette::HighlightedText));
        selections.append(selection);
    }
    const QPointF shownAt(topLeft.x() + place.FirstX,
                          topLeft.y() + wholeLine.ascent() - shownLine.ascent());
    shown.draw(&painter, shownAt, selections, contents);
    return true;
}

// Draws the text and its selection, of a text that lays out in parts the part that shows.
void DrawText(QPainter& painter, QLineEdit& edit, ShownTextPlace& place, QPoint topLeft,
              const QRect& contents)
{
    if (place.InParts && DrawShownPart(painter, edit, place, topLeft, contents))
        return;
    const int selections = edit.hasSelectedText() ? QWidgetLineControl::DrawSelections : 0;
    QLineEditPrivate::get(&edit)->control->draw(&painter, topLeft, contents,
                                                QWidgetLineControl::DrawText | selections);
}

// A picture of the box's contents, on the box's frame and background as the style draws them, to
// which draw adds what shows there, clipped to the contents.
QImage DrawContents(QLineEdit& edit, const QStyleOptionFrame& panel, const QRect& contents,
                    QImage::Format format, const std::function<void(QPainter&)>& draw)
{
    const qreal ratio = edit.devicePixelRatioF();
    QImage picture(contents.size() * ratio, format);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.translate(-contents.topLeft());
    edit.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, &edit);
    painter.setClipRect(contents);
    painter.setPen(edit.palette().text().color());
    draw(painter);
    return picture;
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
        wholeLine.naturalTextWidth() != place.Width || whole->font() != place.Font) {
        place = ShownTextPlace{};
        place.Text = text;
        place.Width = wholeLine.naturalTextWidth();
        place.Font = whole->font();
        place.InParts = LaysOutInParts(control->text());
        place.Height = TextHeight(edit, *control, place.InParts);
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

    const QFontMetrics metrics = edit.fontMetrics();
    const int lineHeight = std::max(place.Height, metrics.height());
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

    if (edit.hasSelectedText() &&
        (control->palette() != palette ||
         control->palette().currentColorGroup() != palette.currentColorGroup()))
        control->setPalette(palette);
    control->setCursorWidth(edit.style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel));

    // Drawn in the format of what the box is painted on, so that a copy of it is what drawing
    // there would have made.
    const QPaintDevice* device = painter.paintEngine()->paintDevice();
    const QImage::Format format = device->devType() == QInternal::Image
                                      ? static_cast<const QImage*>(device)->format()
                                      : QImage::Format_ARGB32_Premultiplied;
    const ShownTextPlace::Picture drawn{contents,
                                        topLeft,
                                        control->cursorPosition(),
                                        control->selectionStart(),
                                        control->selectionEnd(),
                                        control->cursorWidth(),
                                        static_cast<int>(panel.state),
                                        palette.cacheKey(),
                                        palette.currentColorGroup(),
                                        format,
                                        edit.devicePixelRatioF(),
                                        edit.style()};
    if (!(drawn == place.Drawn)) {
        place.Drawn = drawn;
        place.Plain = DrawContents(edit, panel, contents, format, [&](QPainter& onPicture) {
            DrawText(onPicture, edit, place, topLeft, contents);
        });
        place.WithCursor = QImage();
    }
    const bool cursor =
        d->cursorVisible && !edit.isReadOnly() && cursorShown && control->cursorBlinkStatus();
    if (cursor && place.WithCursor.isNull()) {
        place.WithCursor = place.Plain.copy();
        QPainter onPicture(&place.WithCursor);
        onPicture.translate(-contents.topLeft());
        onPicture.setClipRect(contents);
        onPicture.setPen(palette.text().color());
        control->draw(&onPicture, topLeft, contents, QWidgetLineControl::DrawCursor);
    }
    painter.drawImage(contents.topLeft(), cursor ? place.WithCursor : place.Plain);
    return true;
}
