// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Qt widgets behind the toolkit's controls (controls.h says what each promises): Qt's own
// widgets, given the defaults and keyboard rules of the controls. Only the backend and its tests
// see them.

#include "canvas.h"
#include "control_rules.h"
#include "line_edit_internals.h"

#include <QBasicTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include <functional>

// What the face's controls stand on: each is one of the widgets below.
class NativeControl {
public:
    virtual ~NativeControl() = default;
    virtual QWidget& Widget() = 0;
};

// Disabling the control that holds the keyboard focus leaves the focus with the window itself
// rather than with the next control in the chain, as Qt would have it; also in a window that is
// not active, where the control holds the focus only for when the window comes back.
void SetEnabledKeepingFocusOff(QWidget& control, bool enabled);

template <class QtWidget> class QtControl : public QtWidget, public NativeControl {
public:
    using QtWidget::QtWidget;
    void SetEnabled(bool enabled) { SetEnabledKeepingFocusOff(*this, enabled); }
    QWidget& Widget() override { return *this; }
};

// Static text on one line, opaque, exactly as large as its text (an empty caption measures as
// one space); its left and top edges stay put, so a longer caption grows to the right.
class QtLabel : public QtControl<QLabel> {
public:
    explicit QtLabel(QWidget* parent);
    void SetCaption(const QString& caption);

protected:
    void changeEvent(QEvent* event) override;

private:
    void FitToText();
};

// A single-line field of at most EditCapacity characters, as high as its font's text plus 8
// pixels; a paste is cut there, and a key that would go beyond types nothing and beeps. Entered
// by Tab, Shift+Tab or the program it selects its whole text; entered by a click it does not.
// Its undo history holds the latest edits, up to UndoCharacters characters typed, pasted or
// deleted; the edit that goes beyond starts it afresh, and can itself be undone, however large.
// Undo and redo take nothing from the bound.
// Its selection shows only while it has the focus, which no control of an inactive window has.
// Alt and Super chords type nothing into it.
class QtEdit : public QtControl<QLineEdit> {
public:
    static constexpr qsizetype UndoCharacters = 65'536;
    // From this length on the box draws its text once for each change of what it shows, and of a
    // text in one direction only the part that shows.
    static constexpr qsizetype LongText = 64;

    explicit QtEdit(QWidget* parent);
    // Focus given by the program, which selects the whole text, also when the window is not
    // active and the focus arrives only once it is.
    void SetFocus();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void SayWhenFull(const QKeyEvent* event);
    void BoundUndoHistory();
    void FollowUndoHistory();
    void BlinkLongText();
    void HideSelectionWhileInactive();

    ShownTextPlace shownText_;
    QBasicTimer blink_;
    bool blinksLongText_ = false;
    bool cursorShown_ = true;
    qsizetype length_ = 0;
    qsizetype undoSteps_ = 0;
    int editStart_ = 0;
};

// A plain push button, 75 x 25, never the default or cancel button: Enter (the keypad's too) or
// Space on it presses it, Enter elsewhere and Esc press nothing, and Alt+Space, which belongs to
// the window's system menu, never presses it.
class QtButton : public QtControl<QPushButton> {
public:
    explicit QtButton(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A picture drawn at its own size from its top-left corner and cut at the control's edges;
// what it leaves uncovered shows the window's colour. The picture is kept as the procedure that
// draws it, so that it is drawn at the screen's own resolution.
class QtImage : public QtControl<QWidget> {
public:
    using DrawProcedure = std::function<void(TCanvas&)>;

    explicit QtImage(QWidget* parent);
    void SetPicture(QSize size, DrawProcedure draw);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize pictureSize_;
    DrawProcedure draw_;
};

// A horizontal bar with the percentage written across it: a black outer ring, white inside (the
// back colour, which the window never changes), the bar in the fore colour and the text
// inverting whatever lies beneath each of its pixels.
class QtGauge : public QtControl<QProgressBar> {
public:
    explicit QtGauge(QWidget* parent);

    int Progress() const { return value(); }
    int PercentDone() const;
    // Adds to Progress, held within MinValue..MaxValue.
    void AddProgress(int points);

    void SetForeColor(QColor color);

    // The gauge as it is drawn, at the given device pixel ratio.
    QImage Render(qreal devicePixelRatio = 1.0) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor foreColor_ = Qt::black;
    const QColor backColor_ = Qt::white;
};
