// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollArea>

// The Qt window behind the toolkit's form (form.h says what it promises): a scroll area whose one
// widget is the client area, the parent of every control.
class NativeForm : public QScrollArea {
public:
    explicit NativeForm(QSize clientExtent);
    ~NativeForm() override;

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
