// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollArea>

// The main window: a resizable frame whose client area holds the controls at fixed places and
// scrolls when the frame is smaller than their extent. The frame itself never takes the focus,
// so a window whose focused control was disabled has no focused control at all. Keys never
// scroll it: the focused control stays in view, and only the scroll bars and the wheel scroll.
class TForm : public QScrollArea {
public:
    explicit TForm(QSize clientExtent);
    ~TForm() override;

    // The parent of every control.
    QWidget& Client() { return *client_; }

    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    void SetColor(QColor color);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ScrollIntoView(QWidget* focused);

    QWidget* client_;
    QMetaObject::Connection scrollOnFocus_;
    bool painting_ = false;
};
