// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's shared cases on the Qt backend: the checks are Qt Test's, keys and clicks go in
// as QTest's events, and what a control shows is read from its widget.

#include "form_controls.h"
#include "qt/native.h"
#include "rendered_circuit.h"
#include "window_activation.h"
#include "window_harness.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

#define SHARED_EXPECT(condition) QVERIFY(condition)
#define SHARED_EXPECT_EQ(actual, expected) QCOMPARE(actual, expected)
#define SHARED_ASSERT(condition) QVERIFY(condition)
#define SHARED_ASSERT_EQ(actual, expected) QCOMPARE(actual, expected)
#define SHARED_STEP(call)                                                                          \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

// Slots of a Qt Test class whose std::unique_ptr<Harness> harness is opened in init().
#define SHARED_CASE(suite, name)                                                                   \
    void name()                                                                                    \
    {                                                                                              \
        suite::name(*harness);                                                                     \
    }
#define SHARED_TABLE_CASE(suite, name, rows)                                                       \
    void name##_data()                                                                             \
    {                                                                                              \
        QTest::addColumn<int>("row");                                                              \
        for (int row = 0; row < int(std::size(suite::rows)); ++row)                                \
            QTest::newRow(suite::rows[row].Name) << row;                                           \
    }                                                                                              \
    void name()                                                                                    \
    {                                                                                              \
        QFETCH(int, row);                                                                          \
        suite::name(*harness, suite::rows[row]);                                                   \
    }

namespace QTest {
template <> inline char* toString(const std::string& text)
{
    return QTest::toString(QString::fromStdString(text));
}
template <> inline char* toString(const ControlId& control)
{
    return qstrdup(std::string(NameOf(control)).c_str());
}
} // namespace QTest

class QtWindowHarness {
public:
    static constexpr bool CountsClicks = true;
    static constexpr bool TellsTheFocusItGivesBack = true;
    // Qt smooths the labels' lettering: its edges blend the ink into the box.
    static constexpr bool LettersInPureInk = false;

    // Qt Test's checks return from the function they are in: the window is opened here and
    // checked by the caller.
    bool Open()
    {
        form_ = std::make_unique<TForm1>();
        for (ControlId button : {BitBtn1, BitBtn2, Button1})
            clicks_[button - BitBtn1] = std::make_unique<QSignalSpy>(
                qobject_cast<QPushButton*>(WidgetOf(button)), &QPushButton::clicked);
        Widget(form_.get())->show();
        return QTest::qWaitForWindowActive(Widget(form_.get()));
    }

    TForm1& Form() { return *form_; }
    QWidget* WidgetOf(ControlId control) const { return Widget(ControlsOf(*form_)[control]); }

    bool WindowShown() const { return Widget(form_.get())->isVisible(); }
    bool Active() const { return QApplication::activeWindow() == Widget(form_.get()); }
    std::string Text(ControlId control) const
    {
        const QWidget* widget = WidgetOf(control);
        if (auto* edit = qobject_cast<const QLineEdit*>(widget))
            return edit->text().toStdString();
        if (auto* label = qobject_cast<const QLabel*>(widget))
            return label->text().toStdString();
        if (auto* button = qobject_cast<const QPushButton*>(widget))
            return button->text().toStdString();
        if (auto* gauge = qobject_cast<const QProgressBar*>(widget))
            return gauge->text().toStdString();
        return {};
    }
    bool Shown(ControlId control) const { return WidgetOf(control)->isVisible(); }
    bool Enabled(ControlId control) const { return WidgetOf(control)->isEnabled(); }
    bool ReadOnly(ControlId control) const { return Edit(control)->isReadOnly(); }
    std::string SelectedText(ControlId control) const
    {
        return Edit(control)->selectedText().toStdString();
    }
    bool TellsItsFont(ControlId) const { return true; }
    ShownFont FontOf(ControlId control) const
    {
        const QFont font = WidgetOf(control)->font();
        return {font.pixelSize(), font.bold(), font.italic()};
    }
    Rect PlaceOf(ControlId control) const
    {
        const QRect place = WidgetOf(control)->geometry();
        return {place.x(), place.y(), place.width(), place.height()};
    }
    Size TextExtentOf(ControlId control) const
    {
        const QString text = QString::fromStdString(Text(control));
        const QFontMetrics metrics(WidgetOf(control)->font());
        return {metrics.horizontalAdvance(text.isEmpty() ? " " : text), metrics.height()};
    }
    std::string Description(ControlId control) const
    {
        return QAccessible::queryAccessibleInterface(WidgetOf(control))
            ->text(QAccessible::Description)
            .toStdString();
    }
    // Qt gives a screen reader the gauge's value as a number, which AT-SPI reads out with its
    // range.
    static std::string GaugeValueAsRead(int percent) { return std::to_string(percent); }
    std::string ValueRead(ControlId control) const
    {
        return QAccessible::queryAccessibleInterface(WidgetOf(control))
            ->text(QAccessible::Value)
            .toStdString();
    }
    // The control with the keyboard's focus; while the window is not active, the one the window
    // gives it back to.
    ControlId Focus() const
    {
        QWidget* window = Widget(form_.get());
        QWidget* focused = QApplication::activeWindow() == window ? QApplication::focusWidget()
                                                                  : window->focusWidget();
        if (!focused)
            return NoControl;
        for (int control = 0; control < ControlCount; ++control)
            if (WidgetOf(static_cast<ControlId>(control)) == focused)
                return static_cast<ControlId>(control);
        return OutOfTheWindow;
    }
    int Progress() const { return Widget(form_->Gauge1)->Progress(); }
    // The client area as the window paints it.
    struct Pixels {
        QImage Image;
        std::uint32_t At(int x, int y) const { return Image.pixel(x, y) & 0xFFFFFF; }
    };
    Pixels Painted() const { return {Widget(form_.get())->Client().grab().toImage()}; }

    int ClicksOn(ControlId button) const { return int(clicks_[button - BitBtn1]->count()); }

    void Click(ControlId control) { QTest::mouseClick(WidgetOf(control), Qt::LeftButton); }
    void Click(ControlId control, int x, int y)
    {
        QTest::mouseClick(WidgetOf(control), Qt::LeftButton, {}, QPoint(x, y));
    }
    void Tap(Key key, Held held = Held::Nothing) { Press({key, held}); }
    // QTest hands each key to the widget as it is sent.
    void TapQuickly(const std::vector<KeyStroke>& strokes)
    {
        for (const KeyStroke& stroke : strokes)
            Press(stroke);
    }
    // Each character as a key of its own; one that no key of the Latin layout gives arrives as
    // its text alone, as an input method gives it.
    void Type(const std::string& text)
    {
        for (const QChar character : QString::fromStdString(text)) {
            QWidget* target = QApplication::focusWidget();
            if (character.unicode() < 0x80)
                QTest::keyClick(target, static_cast<char>(character.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(character),
                                    Qt::NoModifier);
        }
    }

    void SetText(ControlId control, const std::string& text)
    {
        Edit(control)->setText(QString::fromStdString(text));
    }
    void GiveFocus(ControlId control) { WidgetOf(control)->setFocus(Qt::TabFocusReason); }
    // Clicks reach a window that is not active.
    void PressWhileInactive(ControlId button) { Click(button); }
    void ActivateAnotherWindow() { ::ActivateAnotherWindow(*Widget(form_.get()), other_); }
    void ActivateAgain() { ::ActivateAgain(*Widget(form_.get())); }

private:
    void Press(const KeyStroke& stroke)
    {
        const Qt::KeyboardModifiers modifiers = stroke.With == Held::Shift ? Qt::ShiftModifier
                                                : stroke.With == Held::Alt ? Qt::AltModifier
                                                                           : Qt::NoModifier;
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = Widget(form_.get());
        const Qt::Key key = [&stroke] {
            switch (stroke.Pressed) {
            case Key::Tab: return stroke.With == Held::Shift ? Qt::Key_Backtab : Qt::Key_Tab;
            case Key::Space: return Qt::Key_Space;
            case Key::Enter: return Qt::Key_Return;
            case Key::KeypadEnter: return Qt::Key_Enter;
            case Key::OtherEnter: return Qt::Key_Enter;
            case Key::Escape: return Qt::Key_Escape;
            case Key::Left: return Qt::Key_Left;
            case Key::Right: return Qt::Key_Right;
            case Key::Up: return Qt::Key_Up;
            case Key::Down: return Qt::Key_Down;
            case Key::Letter: return Qt::Key(Qt::Key_A + (stroke.Letter | 0x20) - 'a');
            }
            return Qt::Key_unknown;
        }();
        QTest::keyClick(target, key,
                        stroke.Pressed == Key::KeypadEnter ? modifiers | Qt::KeypadModifier
                                                           : modifiers);
    }

    QLineEdit* Edit(ControlId control) const { return qobject_cast<QLineEdit*>(WidgetOf(control)); }

    std::unique_ptr<TForm1> form_;
    std::array<std::unique_ptr<QSignalSpy>, 3> clicks_; // «Старт», «Ответ», «Выход»
    QWidget other_;
};

using Harness = QtWindowHarness;
static_assert(WindowHarness<Harness>);

// The circuit picture as a 24-bit image of its own size, drawn as the window draws it.
class QtPictureHarness {
public:
    QtPictureHarness() : image_(RenderCircuit(BuiltVariant.Picture)) {}

    const QImage& Image() const { return image_; }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    std::uint32_t At(int x, int y) const { return image_.pixel(x, y) & 0xFFFFFF; }

private:
    QImage image_;
};

using PictureHarness = QtPictureHarness;

// The circuit as the window shows it at the screen's pixel ratio, from the client area grabbed
// at device resolution, beside the 1x drawing.
class QtScaledPictureHarness {
public:
    static constexpr bool LettersAnewAtEachSize = false;

    QtScaledPictureHarness(TForm1& form, const QImage& client)
        : client_(client), ratio_(Widget(&form)->devicePixelRatioF()),
          origin_(Widget(form.Image1)->pos() * ratio_), single_(RenderCircuit(BuiltVariant.Picture))
    {
    }

    std::uint32_t At(int x, int y) const
    {
        return client_.pixel(origin_.x() + x, origin_.y() + y) & 0xFFFFFF;
    }
    std::uint32_t OneXAt(int x, int y) const { return single_.pixel(x, y) & 0xFFFFFF; }
    int ToDevice(int pixels) const { return int(pixels * ratio_); }

private:
    QImage client_;
    qreal ratio_;
    QPoint origin_;
    QImage single_;
};

using ScaledPictureHarness = QtScaledPictureHarness;
