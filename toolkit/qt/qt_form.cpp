// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_form.h"

#include "accessibility/accessible_events.h"
#include "accessibility/accessible_role.h"
#include "control_rules.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

NativeForm::NativeForm(QSize clientExtent) : client_(new QWidget)
{
    // A frame named by its caption, as any top-level window; Qt would present the scroll area
    // as a plain filler.
    PresentToScreenReadersAs<NativeForm, QAccessible::Window>();
    FilterAccessibleEvents();
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    client_->setMinimumSize(clientExtent);
    client_->setAutoFillBackground(true);
    // The client grows with a larger window, showing more of its colour right and below.
    setWidgetResizable(true);
    setWidget(client_);
    resize(clientExtent);
    scrollOnFocus_ = QObject::connect(qApp, &QApplication::focusChanged, this,
                                      [this](QWidget*, QWidget* now) { ScrollIntoView(now); });
}

// Destroying the controls moves the focus; by then this part of the window is gone, so the
// connection must go first rather than with the QObject.
NativeForm::~NativeForm()
{
    QObject::disconnect(scrollOnFocus_);
}

// A close asked for while the window is being painted is carried out once the paint is over.
// On Wayland, Qt 6.4 can wait for a free buffer in the middle of a paint, reading the
// compositor's events meanwhile, and it closes the window on the compositor's close request
// right there: the window's surface went away under the paint, and the program crashed
// instead of leaving with exit code 0. Workaround of Qt 6.4's Wayland platform (Debian 12), kept
// until the oldest Qt supported reads no compositor events inside a paint.
bool NativeForm::event(QEvent* event)
{
    if (event->type() != QEvent::UpdateRequest)
        return QScrollArea::event(event);
    const QScopedValueRollback inPaint(painting_, true);
    return QScrollArea::event(event);
}

void NativeForm::closeEvent(QCloseEvent* event)
{
    if (!painting_)
        return;
    event->ignore();
    QMetaObject::invokeMethod(this, &NativeForm::close, Qt::QueuedConnection);
}

void NativeForm::SetColor(QColor color)
{
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, color);
    client_->setPalette(palette);
}

// Qt's scroll area scrolls on the arrow and page keys that reach it, which are the ones the
// focused control does not use, or any key when no control has the focus; none of them may move
// the focused control out of view.
void NativeForm::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
}

// The whole control, however it got the focus. Qt's own ensureWidgetVisible would bring only
// an edit box's cursor into view.
void NativeForm::ScrollIntoView(QWidget* focused)
{
    if (!focused || !client_->isAncestorOf(focused))
        return;
    const QRect bounds(focused->mapTo(client_, QPoint(0, 0)), focused->size());
    auto reveal = [](QScrollBar* bar, int start, int length, int page) {
        bar->setValue(Reveal(bar->value(), start, length, page));
    };
    reveal(horizontalScrollBar(), bounds.left(), bounds.width(), viewport()->width());
    reveal(verticalScrollBar(), bounds.top(), bounds.height(), viewport()->height());
}
