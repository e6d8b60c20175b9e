// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windows behind the toolkit's controls (controls.h says what each promises): the system's
// own Static, Edit and Button windows, and a picture and a gauge of the program's own window
// classes, each a child window of the form. Only the backend and its tests see them.

#include "controls.h"
#include "win32_canvas.h"
#include "windows_api.h"

#include <functional>
#include <optional>
#include <string>

class NativeForm;

// What the face's controls stand on: a child window of the form, which owns it. Its place is in
// layout pixels (96 dpi) of the form's client area, unscrolled; its window is the place and size
// scaled to the screen's resolution.
class NativeControl {
public:
    virtual ~NativeControl();
    NativeControl(const NativeControl&) = delete;
    NativeControl& operator=(const NativeControl&) = delete;

    // The control of a window, if the window is one of the backend's controls.
    static NativeControl* Of(HWND window);

    HWND Handle() const { return window_; }
    NativeForm& Form() const { return form_; }
    // Disabling the control that holds the keyboard focus leaves the focus with the window
    // itself, not with the next control; also in an inactive window, for when it comes back.
    void SetEnabled(bool enabled);
    void SetPlace(Point place);
    Point Place() const { return place_; }
    void SetBounds(const Rect& bounds);
    Size Extent() const;
    // Puts the window at its place and size. While the form does not show, each change is only
    // kept, and the form has its controls arranged as it is shown: each window is placed once.
    void Arrange();

    // What screen readers are told, as it was last set: the system's annotations cannot be read
    // back. It is told the annotation service once the form is annotated (NativeForm::Annotate).
    void SetAccessibleName(const std::string& name);
    std::string AccessibleName() const { return accessibleName_.value_or(""); }
    void SetAccessibleDescription(const std::string& description);
    std::string AccessibleDescription() const { return accessibleDescription_.value_or(""); }
    // Tells the annotation service all that screen readers are told of the control.
    virtual void Annotate();
    // The name tests and tools find the control by.
    void SetName(const std::string& name) { name_ = name; }
    const std::string& Name() const { return name_; }

    // The form's font has changed; the control takes it unless it has a font of its own.
    virtual void FontChanged();
    // The brush and colours a Static window is painted with (WM_CTLCOLORSTATIC), if the control
    // chooses them.
    virtual HBRUSH StaticColours(HDC) { return nullptr; }
    // A notification the window sends its form (WM_COMMAND).
    virtual void Notified(WORD) {}

protected:
    NativeControl(NativeForm& form, const wchar_t* windowClass, DWORD style,
                  DWORD extendedStyle = 0);
    // The window's size in the screen's pixels, its top-left corner staying put.
    void Resize(int width, int height);
    SIZE DeviceSize() const { return size_; }
    int Dpi() const;
    // Has the window drawn again where it shows.
    void Redraw(bool erase) const;
    // The window's messages, before its class's own procedure sees them (which this one calls).
    virtual LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    NativeForm& form_;
    HWND window_;
    WNDPROC classProcedure_;
    const bool framed_; // a non-client area: a border, an edge or scroll bars
    Point place_;
    SIZE size_{}; // in the screen's pixels
    std::string name_;
    std::optional<std::string> accessibleName_;
    std::optional<std::string> accessibleDescription_;
};

// A Static window, one line without prefix characters, exactly as large as its caption (an empty
// caption measures as one space), opaque in its background colour.
class Win32Label : public NativeControl {
public:
    explicit Win32Label(NativeForm& form);
    void SetCaption(const std::wstring& caption);
    void SetFont(const FontSpec& font);
    void SetTextColor(Color color);
    void SetBackground(Color color);
    // Makes it a live region, and announces each caption that is not empty once the handler that
    // set it has run, after the focus has moved as the handler moves it.
    void PresentAsNotification();

    void FontChanged() override;
    HBRUSH StaticColours(HDC dc) override;
    void Annotate() override;

protected:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HFONT Font() const;
    void FitToText();

    std::optional<FontSpec> font_;
    std::optional<Color> ink_;
    std::optional<Color> background_;
    bool notification_ = false;
};

// An Edit window with a sunken border, of at most EditCapacity characters, text scrolled sideways,
// as high as its font's text plus 8 pixels. The system selects its whole text when Tab or Shift+Tab
// enters it, not when a click does, and hides the selection while it lacks the focus. Alt and
// Windows key chords type nothing.
class Win32Edit : public NativeControl {
public:
    explicit Win32Edit(NativeForm& form);
    void SetWidth(int width);
    // Focus given by the program, which selects the whole text, also while the window is not
    // active and the focus arrives only once it is.
    void SetFocus();

    void FontChanged() override;

protected:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FitHeight();
};

// A Button window, a plain push button, 75 x 25: never the default button, so Enter elsewhere
// presses nothing. Enter and Space on it press it as RespondToKey says; the arrows move the
// focus along the tab order.
class Win32Button : public NativeControl {
public:
    explicit Win32Button(NativeForm& form);
    void OnClick(std::function<void()> handler) { handler_ = std::move(handler); }

    void Notified(WORD code) override;

protected:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::function<void()> handler_;
    // Enter or Space while it is down: Wine marks a key's repeats as repeats (the previous-state
    // bit of the key's message) only from the second on.
    WPARAM downKey_ = 0;
};

// A window of the program's own class that draws the picture from its top-left corner, cut at
// its edges, in the form's colour where the picture leaves it uncovered; drawn off the screen at
// the screen's resolution and copied in one step.
class Win32Image : public NativeControl {
public:
    explicit Win32Image(NativeForm& form);
    void SetPicture(Size size, TImage::DrawProcedure draw);
    // The control as it is drawn, into a bitmap of its window's size.
    void Render(Bitmap& into) const;

    void Annotate() override;

protected:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    Size pictureSize_;
    TImage::DrawProcedure draw_;
};

// A window of the program's own class that DrawGauge draws pixel for pixel at its window's size,
// with the text in the form's font unsmoothed, and whose window text is its percentage. It is
// drawn off the screen and copied in one step, and drawn again as soon as its progress changes.
class Win32Gauge : public NativeControl {
public:
    explicit Win32Gauge(NativeForm& form);
    int Progress() const { return progress_; }
    int PercentDone() const;
    void AddProgress(int points);
    void SetForeColor(Color color);
    // The gauge as it is drawn, into a bitmap of its window's size.
    void Render(Bitmap& into) const;

    void Annotate() override;

protected:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowProgress();

    int progress_ = TGauge::MinValue;
    Color foreColor_{0, 0, 0};
    const Color backColor_{255, 255, 255};
};
