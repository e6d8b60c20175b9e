// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The controls of a form, as the window sees them: plain values in and out, whatever draws them.
// Each control is made on a form, which owns it; behind each stands the backend's own control
// (NativeControl), which only the backend and its tests look at. The rules the controls keep are
// in control_rules.h; what each class promises is said at the class.

#include "canvas.h"
#include "values.h"

#include <functional>
#include <string>
#include <string_view>

class NativeControl;
class TForm;

class TControl {
public:
    virtual ~TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    // Disabling the control that holds the keyboard focus leaves the focus with the window
    // itself, not with the next control; also in an inactive window, for when it comes back.
    void SetEnabled(bool enabled);
    bool Enabled() const;
    // A hidden control takes no input.
    void SetVisible(bool visible);
    bool Visible() const;
    // The top-left corner in the form's client area.
    void SetPlace(Point place);
    Point Place() const;
    Size Extent() const;
    bool HasFocus() const;

    // The name tests and tools find the control by.
    void SetName(std::string_view name);
    // What a screen reader calls the control, and what it says of it beyond its name and role.
    void SetAccessibleName(std::string_view name);
    std::string AccessibleName() const;
    void SetAccessibleDescription(std::string_view description);
    std::string AccessibleDescription() const;

    NativeControl& Native() const { return *native_; }

protected:
    explicit TControl(NativeControl& native) : native_(&native) {}

private:
    NativeControl* native_;
};

// Static text on one line, opaque, exactly as large as its caption in its font (an empty caption
// measures as one space); its left and top edges stay put, so a longer caption grows to the
// right. It never takes the focus.
class TLabel : public TControl {
public:
    explicit TLabel(TForm& form);
    void SetCaption(std::string_view caption);
    std::string Caption() const;
    void SetFont(const FontSpec& font);
    // none set: the desktop's colour for text in windows
    void SetTextColor(Color color);
    // none set: the form's colour
    void SetBackground(Color color);
    // Screen readers take the label for a notification, which they speak each time it gets a
    // caption that is not empty, wherever the focus is. Before the form is shown.
    void PresentAsNotification();
};

// A single-line field in the form's font with no length limit, as high as its font's text
// plus 8 pixels. Entered by Tab, Shift+Tab or the program it selects its whole text; entered
// by a click it does not. Its selection shows only while it has the focus. Alt and Super
// chords type nothing into it; Enter and Esc in it press nothing.
class TEdit : public TControl {
public:
    explicit TEdit(TForm& form);
    std::string Text() const;
    void SetText(std::string_view text);
    void SetWidth(int width);
    // Focus given by the program, which selects the whole text, also while the window is
    // inactive and the focus arrives only once it is active again.
    void SetFocus();
    // Gives the box a new accessible object with this description, which screen readers take
    // for one they have not read yet, so that the description is heard anew, also where the box
    // holds the focus as it is renewed. Where the desktop's screen readers need no new object,
    // it only sets the description.
    void RenewAccessibleDescription(std::string_view description);
};

// A plain push button, 75 x 25, its caption centred; never the default or cancel button, so
// Enter elsewhere and Esc press nothing. Space or Enter on it, or a click, runs its handler; a
// hidden or disabled button is never pressed.
class TButton : public TControl {
public:
    explicit TButton(TForm& form);
    void SetCaption(std::string_view caption);
    std::string Caption() const;
    void OnClick(std::function<void()> handler);
};

// A button that could carry a glyph beside its caption; the window's carry none, so it is the
// plain button in every respect.
class TBitBtn : public TButton {
public:
    using TButton::TButton;
};

// A picture drawn at its own size from its top-left corner and cut at the control's edges; what
// it leaves uncovered shows the form's colour. It is kept as the procedure that draws it, so that
// it is drawn at the screen's own resolution. It never takes the focus.
class TImage : public TControl {
public:
    using DrawProcedure = std::function<void(TCanvas&)>;

    explicit TImage(TForm& form);
    void SetBounds(const Rect& bounds);
    void SetPicture(Size size, DrawProcedure draw);
};

// A horizontal bar with its percentage written across it, over the range 0..100: a black outer
// ring, white inside, the bar in the fore colour and the text inverting whatever lies beneath
// each of its pixels, in the form's font. It never takes the focus.
class TGauge : public TControl {
public:
    static constexpr int MinValue = 0, MaxValue = 100;

    explicit TGauge(TForm& form);
    void SetBounds(const Rect& bounds);
    int Progress() const;
    int PercentDone() const;
    // Adds to Progress, held within MinValue..MaxValue, and draws the gauge anew.
    void AddProgress(int points);
    void SetForeColor(Color color);
};
