// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include "accessible_events.h"
#include "accessible_role.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleHints>

#include <limits>

// The window's focus widget rather than hasFocus(): in an inactive window no widget has the
// focus, yet the one the window would give it to on activation is still moved on by Qt.
void SetEnabledKeepingFocusOff(QWidget& control, bool enabled)
{
    if (!enabled && control.window()->focusWidget() == &control)
        control.clearFocus();
    control.setEnabled(enabled);
}

TLabel::TLabel(QWidget* parent) : TControl<QLabel>(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    FitToText();
}

void TLabel::SetCaption(const QString& caption)
{
    setText(caption);
    FitToText();
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitToText();
}

void TLabel::FitToText()
{
    const QFontMetrics metrics(font());
    const QString measured = text().isEmpty() ? QStringLiteral(" ") : text();
    resize(metrics.horizontalAdvance(measured), metrics.height());
}

TEdit::TEdit(QWidget* parent) : TControl<QLineEdit>(parent)
{
    FilterAccessibleEvents();
    setMaxLength(std::numeric_limits<int>::max());
    // Typed text is shaped (Latin kerns and joins letters) even where the window's font asks
    // its fixed captions not to be; the face and size still come from the window.
    QFont shaped;
    shaped.setStyleStrategy(QFont::PreferDefault);
    setFont(shaped);
    setFixedHeight(QFontMetrics(font()).height() + 8);
    LayOutLeftToRight(*this);
    connect(this, &QLineEdit::textEdited, this, &TEdit::CountEdit);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        length_ = text.size();
        if (!isUndoAvailable())
            undoCharacters_ = 0;
        BlinkLongText();
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        if (blinksLongText_)
            BlinkLongText();
    });
    // Emitted after the text has changed, so that an edit still finds the selection it replaced.
    connect(this, &QLineEdit::selectionChanged, this,
            [this] { selectionLength_ = selectedText().size(); });
    HideSelectionWhileInactive();
}

void TEdit::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
    // In an inactive window the focus comes later, as the window's activation, which Qt does not
    // let select; so select now.
    selectAll();
}

// Qt keeps every step of every edit, each character a step, for as long as the box lives: a
// long session of pasting and deleting would fill the memory. The characters an edit adds to the
// history are those it removed (the selection it replaced, or the characters deleted) and those
// it inserted.
void TEdit::CountEdit(const QString& text)
{
    const qsizetype removed = std::max(selectionLength_, length_ - text.size());
    undoCharacters_ += removed + (text.size() - length_ + removed);
    if (undoCharacters_ > UndoCharacters) {
        ClearUndoHistory(*this);
        undoCharacters_ = 0;
    }
}

// One paste per press of Ctrl+V or Shift+Insert, as Enter presses a button once: a held paste
// would otherwise paste again at every repeat, each paste laying out the whole text anew.
void TEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat() && event->matches(QKeySequence::Paste)) {
        event->accept();
        return;
    }
    // Qt types the text of Alt and Super chords; here they are commands, and there are none. The
    // key goes on without its text, so that what the field does with it otherwise stays. AltGr
    // comes with neither modifier, so its characters still type.
    const bool chord = event->modifiers().testAnyFlags(Qt::AltModifier | Qt::MetaModifier);
    if (chord && !event->text().isEmpty()) {
        QKeyEvent textless(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                           event->nativeVirtualKey(), event->nativeModifiers(), QString(),
                           event->isAutoRepeat(), event->count());
        QLineEdit::keyPressEvent(&textless);
        event->setAccepted(textless.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Qt's own paint measures and draws the whole text each time, and every blink of the cursor is a
// paint: with a megabyte in the box that kept a core busy for as long as it had the focus.
void TEdit::paintEvent(QPaintEvent* event)
{
    const bool shown = blinksLongText_ ? cursorShown_ : true;
    if (length_ < LongText || !PaintShownTextOnly(*this, shownText_, shown))
        QLineEdit::paintEvent(event);
}

// Qt blinks the cursor by asking where it stands, a walk along the text up to it, twice a
// second. In a long text the cursor blinks here instead, at the same pace, shown again whenever
// it moves, and drawn where the last paint found it.
void TEdit::BlinkLongText()
{
    const bool own = hasFocus() && length_ >= LongText;
    if (own != blinksLongText_) {
        if (hasFocus())
            SetQtCursorBlinking(*this, !own);
        blinksLongText_ = own;
    }
    blink_.stop();
    cursorShown_ = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (own && flashTime >= 2)
        blink_.start(flashTime / 2, this);
}

bool TEdit::event(QEvent* event)
{
    const bool handled = QLineEdit::event(event);
    // Qt starts and stops its own blinking on these.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut ||
        event->type() == QEvent::Show)
        BlinkLongText();
    return handled;
}

void TEdit::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != blink_.timerId()) {
        QLineEdit::timerEvent(event);
        return;
    }
    cursorShown_ = !cursorShown_;
    update();
}

void TEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Qt selects all on Tab and Shift+Tab; focus given by the program selects all as well.
    if (event->reason() == Qt::OtherFocusReason)
        selectAll();
}

void TEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        setFixedHeight(QFontMetrics(font()).height() + 8);
    if (event->type() == QEvent::PaletteChange)
        HideSelectionWhileInactive();
}

// Qt keeps an edit box's selection when its window goes inactive and paints it in the inactive
// colours. Painted in the field's own colours there, it does not show until the window, and so
// the box, has the focus again; the selection itself is kept.
void TEdit::HideSelectionWhileInactive()
{
    QPalette colours = palette();
    colours.setBrush(QPalette::Inactive, QPalette::Highlight,
                     colours.brush(QPalette::Inactive, QPalette::Base));
    colours.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     colours.brush(QPalette::Inactive, QPalette::Text));
    if (colours != palette())
        setPalette(colours);
}

TButton::TButton(QWidget* parent) : TControl<QPushButton>(parent)
{
    setAutoDefault(false);
    setDefault(false);
    setFixedSize(75, 25);
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    // The keypad's keys come with KeypadModifier, which is no modifier the student holds.
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    // A plain QPushButton outside a dialog ignores Enter; Space it handles itself, whatever else
    // is held.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && held == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    if (event->key() == Qt::Key_Space && held.testFlag(Qt::AltModifier)) {
        event->ignore();
        return;
    }
    QPushButton::keyPressEvent(event);
}

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    // A graphic with its name and description, rather than a plain panel.
    PresentToScreenReadersAs<TImage, QAccessible::Graphic>();
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void TImage::SetPicture(QSize size, DrawProcedure draw)
{
    pictureSize_ = size;
    draw_ = std::move(draw);
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (!draw_)
        return;
    QPainter painter(this);
    painter.setClipRect(QRect(QPoint(0, 0), pictureSize_).intersected(rect()));
    draw_(painter);
}

TGauge::TGauge(QWidget* parent) : QProgressBar(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setRange(0, 100);
    setValue(0);
    setTextVisible(true);
}

int TGauge::PercentDone() const
{
    const int range = maximum() - minimum();
    return range == 0 ? 0 : (value() - minimum()) * 100 / range;
}

void TGauge::AddProgress(int points)
{
    setValue(std::clamp(value() + points, minimum(), maximum()));
}

void TGauge::SetForeColor(QColor color)
{
    foreColor_ = color;
    update();
}

QImage TGauge::Render(qreal devicePixelRatio) const
{
    const int w = width();
    const int h = height();
    QImage image(QSize(w, h) * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::black);

    QPainter painter(&image);
    const QRect inner(1, 1, w - 2, h - 2);
    painter.fillRect(inner, backColor_);
    const int percent = PercentDone();
    const int barEnd = std::min((w - 1) * percent / 100, w - 1);
    if (barEnd > 1)
        painter.fillRect(QRect(1, 1, barEnd - 1, h - 2), foreColor_);

    // Letters drawn without smoothing, so that every pixel of them is a clean inversion. (The
    // TextAntialiasing render hint is no substitute: the raster engine still draws smoothed
    // glyphs, and inverting every pixel they touch makes the letters blots.) Digits and a
    // percent sign gain nothing from shaping.
    QFont textFont = font();
    textFont.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferNoShaping));
    const QFontMetrics metrics(textFont);
    const QString text = QStringLiteral("%1%").arg(percent);
    const int left = (w - 1 - metrics.horizontalAdvance(text)) / 2;
    const int top = (h - 1 - metrics.height()) / 2;
    painter.setClipRect(inner);
    painter.setFont(textFont);
    painter.setPen(Qt::white);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawText(left, top + metrics.ascent(), text);
    return image;
}

void TGauge::paintEvent(QPaintEvent*)
{
    // Composed off screen and copied in one step, so it never shows half drawn.
    QPainter(this).drawImage(0, 0, Render(devicePixelRatioF()));
}
