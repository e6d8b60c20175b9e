// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_controls.h"

#include "accessibility/accessible_events.h"
#include "accessibility/accessible_role.h"
#include "qt_canvas.h"
#include "qt_values.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleHints>

// The window's focus widget rather than hasFocus(): in an inactive window no widget has the
// focus, yet the one the window would give it to on activation is still moved on by Qt.
void SetEnabledKeepingFocusOff(QWidget& control, bool enabled)
{
    if (!enabled && control.window()->focusWidget() == &control)
        control.clearFocus();
    control.setEnabled(enabled);
}

QtLabel::QtLabel(QWidget* parent) : QtControl<QLabel>(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    FitToText();
}

void QtLabel::SetCaption(const QString& caption)
{
    setText(caption);
    FitToText();
}

void QtLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitToText();
}

void QtLabel::FitToText()
{
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(ToQString(MeasuredCaption(text().toStdString()))),
           metrics.height());
}

QtEdit::QtEdit(QWidget* parent) : QtControl<QLineEdit>(parent)
{
    FilterAccessibleEvents();
    setMaxLength(EditCapacity);
    // Typed text is shaped (Latin kerns and joins letters) even where the window's font asks
    // its fixed captions not to be; the face and size still come from the window.
    QFont shaped;
    shaped.setStyleStrategy(QFont::PreferDefault);
    setFont(shaped);
    setFixedHeight(EditHeight(QFontMetrics(font()).height()));
    LayOutLeftToRight(*this);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        length_ = text.size();
        BoundUndoHistory();
        BlinkLongText();
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        if (blinksLongText_)
            BlinkLongText();
    });
    HideSelectionWhileInactive();
}

void QtEdit::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
    // In an inactive window the focus comes later, as the window's activation, which Qt does not
    // let select; so select now.
    selectAll();
}

// Qt keeps every step of every edit, each character a step, for as long as the box lives: a
// long session of pasting and deleting would fill the memory. An edit is told by the history's
// new length (undo and redo only move along it) and begins where undo had gone back to; once the
// history is longer than the bound, what came before that edit goes.
void QtEdit::BoundUndoHistory()
{
    const qsizetype steps = UndoSteps(*this);
    if (steps != undoSteps_ && steps > UndoCharacters)
        ForgetUndoStepsBefore(*this, editStart_);
    FollowUndoHistory();
}

void QtEdit::FollowUndoHistory()
{
    undoSteps_ = UndoSteps(*this);
    editStart_ = UndoPlace(*this);
}

// One paste per press of Ctrl+V or Shift+Insert, as Enter presses a button once: a held paste
// would otherwise paste again at every repeat, each paste laying out the whole text anew.
void QtEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat() && event->matches(QKeySequence::Paste)) {
        event->accept();
        return;
    }
    SayWhenFull(event);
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

// Qt types nothing into a full box without a sign; the platform's boxes beep, so that the
// student hears that the key typed nothing. (A paste is cut where the box is full, which shows;
// its length would be known only by fetching the clipboard a second time.)
void QtEdit::SayWhenFull(const QKeyEvent* event)
{
    // Typed text as QLineEdit takes it: a printable first character; Backspace, Delete and the
    // like come with a control character.
    const QString typed = event->text();
    const bool chord =
        event->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool types = !chord && !typed.isEmpty() && typed.front().isPrint();
    if (types && !isReadOnly() &&
        text().size() - selectedText().size() + typed.size() > maxLength())
        QApplication::beep();
}

// Qt's own paint measures and draws the whole text each time, and every blink of the cursor is a
// paint: with a megabyte in the box that kept a core busy for as long as it had the focus.
void QtEdit::paintEvent(QPaintEvent* event)
{
    const bool shown = blinksLongText_ ? cursorShown_ : true;
    if (length_ < LongText || !PaintShownTextOnly(*this, shownText_, shown))
        QLineEdit::paintEvent(event);
}

// Qt blinks the cursor by asking where it stands, a walk along the text up to it, twice a
// second. In a long text the cursor blinks here instead, at the same pace, shown again whenever
// it moves, and drawn where the last paint found it.
void QtEdit::BlinkLongText()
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

bool QtEdit::event(QEvent* event)
{
    // An edit this event makes begins here, whatever the history went through since the last
    // one: Qt empties it without a word when the program sets the text the box already holds.
    FollowUndoHistory();
    const bool handled = QLineEdit::event(event);
    // Qt starts and stops its own blinking on these.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut ||
        event->type() == QEvent::Show)
        BlinkLongText();
    return handled;
}

void QtEdit::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != blink_.timerId()) {
        QLineEdit::timerEvent(event);
        return;
    }
    cursorShown_ = !cursorShown_;
    update();
}

void QtEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Qt selects all on Tab and Shift+Tab; focus given by the program selects all as well.
    if (event->reason() == Qt::OtherFocusReason)
        selectAll();
}

void QtEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        setFixedHeight(EditHeight(QFontMetrics(font()).height()));
    if (event->type() == QEvent::PaletteChange)
        HideSelectionWhileInactive();
}

// Qt keeps an edit box's selection when its window goes inactive and paints it in the inactive
// colours. Painted in the field's own colours there, it does not show until the window, and so
// the box, has the focus again; the selection itself is kept.
void QtEdit::HideSelectionWhileInactive()
{
    QPalette colours = palette();
    colours.setBrush(QPalette::Inactive, QPalette::Highlight,
                     colours.brush(QPalette::Inactive, QPalette::Base));
    colours.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     colours.brush(QPalette::Inactive, QPalette::Text));
    if (colours != palette())
        setPalette(colours);
}

QtButton::QtButton(QWidget* parent) : QtControl<QPushButton>(parent)
{
    setAutoDefault(false);
    setDefault(false);
    setFixedSize(75, 25);
}

void QtButton::keyPressEvent(QKeyEvent* event)
{
    // The keypad's keys come with KeypadModifier, which is no modifier the student holds.
    const Qt::KeyboardModifiers held = event->modifiers();
    const ButtonKey key{
        .Key = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ? ButtonKey::Enter
               : event->key() == Qt::Key_Space                                 ? ButtonKey::Space
                                                                               : ButtonKey::Other,
        .Shift = held.testFlag(Qt::ShiftModifier),
        .Control = held.testFlag(Qt::ControlModifier),
        .Alt = held.testFlag(Qt::AltModifier),
        .Super = held.testFlag(Qt::MetaModifier),
        .AltGr = held.testFlag(Qt::GroupSwitchModifier),
        .AutoRepeat = event->isAutoRepeat(),
    };
    switch (RespondToKey(key)) {
    case ButtonResponse::Press: click(); return;
    case ButtonResponse::Nothing: return;
    case ButtonResponse::Window: event->ignore(); return;
    case ButtonResponse::AsUsual:
        // A plain QPushButton outside a dialog ignores Enter, which then presses nothing; Space
        // it handles itself.
        QPushButton::keyPressEvent(event);
        return;
    }
}

QtImage::QtImage(QWidget* parent) : QtControl<QWidget>(parent)
{
    // A graphic with its name and description, rather than a plain panel.
    PresentToScreenReadersAs<QtImage, QAccessible::Graphic>();
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void QtImage::SetPicture(QSize size, DrawProcedure draw)
{
    pictureSize_ = size;
    draw_ = std::move(draw);
    update();
}

void QtImage::paintEvent(QPaintEvent*)
{
    if (!draw_)
        return;
    QPainter painter(this);
    painter.setClipRect(QRect(QPoint(0, 0), pictureSize_).intersected(rect()));
    QtCanvas canvas(painter);
    draw_(canvas);
}

QtGauge::QtGauge(QWidget* parent) : QtControl<QProgressBar>(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setRange(0, 100);
    setValue(0);
    setTextVisible(true);
}

int QtGauge::PercentDone() const
{
    return ::PercentDone(value(), minimum(), maximum());
}

void QtGauge::AddProgress(int points)
{
    setValue(HeldProgress(value() + points, minimum(), maximum()));
}

void QtGauge::SetForeColor(QColor color)
{
    foreColor_ = color;
    update();
}

QImage QtGauge::Render(qreal devicePixelRatio) const
{
    QImage image(size() * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::black);

    // Letters drawn without smoothing, so that every pixel of them is a clean inversion. (The
    // TextAntialiasing render hint is no substitute: the raster engine still draws smoothed
    // glyphs, and inverting every pixel they touch makes the letters blots.) Digits and a
    // percent sign gain nothing from shaping.
    QFont textFont = font();
    textFont.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferNoShaping));
    const QFontMetrics metrics(textFont);
    const int percent = PercentDone();
    const QString text = ToQString(GaugeText(percent));
    const GaugeDrawing drawing = DrawGauge({width(), height()}, percent,
                                           {metrics.horizontalAdvance(text), metrics.height()});

    QPainter painter(&image);
    const QRect inner = ToQRect(drawing.Inner);
    painter.fillRect(inner, backColor_);
    if (drawing.Bar.Width > 0)
        painter.fillRect(ToQRect(drawing.Bar), foreColor_);
    painter.setClipRect(inner);
    painter.setFont(textFont);
    painter.setPen(Qt::white);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawText(drawing.TextTopLeft.X, drawing.TextTopLeft.Y + metrics.ascent(), text);
    return image;
}

void QtGauge::paintEvent(QPaintEvent*)
{
    // Composed off screen and copied in one step, so it never shows half drawn.
    QPainter(this).drawImage(0, 0, Render(devicePixelRatioF()));
}
