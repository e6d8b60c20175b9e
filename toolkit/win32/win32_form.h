// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window behind the toolkit's form (form.h says what it promises): a resizable top-level
// window of the program's own class, the parent of every control. Its client area shows the
// layout, scaled to the screen's resolution, and scrolls over it, and over any control that lies
// past it, by the scroll bars and the wheel when it is smaller. It keeps the focus as a dialog
// does: the control that had it gets it back when the window is active again, or the first in the
// tab order, and the window itself holds the keyboard when no control does.

#include "values.h"

#include "windows_api.h"

#include <memory>
#include <span>
#include <vector>

class NativeControl;

class NativeForm {
public:
    explicit NativeForm(Size clientExtent);
    ~NativeForm();
    NativeForm(const NativeForm&) = delete;
    NativeForm& operator=(const NativeForm&) = delete;

    // Whether the window is one of the backend's forms.
    static bool IsForm(HWND window);

    HWND Handle() const { return window_; }
    // The screen's resolution the window was made for.
    int Dpi() const { return dpi_; }
    // The id the next control's window is made with; then the control, made with this form as
    // its parent, taken for the life of the form.
    int NextControlId() const;
    void Adopt(NativeControl* control);
    const std::vector<std::unique_ptr<NativeControl>>& Controls() const { return controls_; }

    void SetColor(Color color);
    Color BackColor() const { return color_; }
    void SetFont(const FontSpec& font);
    const FontSpec& Font() const { return font_; }
    void SetIcon(std::span<const IconImage> images);
    // The controls in the order Tab visits them, which the form follows itself, whatever the
    // windows' order among themselves; until it is given, the order they were made in.
    void SetTabOrder(std::span<HWND const> order);
    // The windows' order among themselves, which screen readers follow when they read the
    // window and name an edit box after the text just before it.
    void SetReadingOrder(std::span<HWND const> order);

    // The content's pixel at the client area's top-left corner, in the screen's pixels.
    POINT ScrollPosition() const { return scroll_; }
    // Scrolls as little as it takes to show the whole control.
    void ScrollIntoView(HWND control);
    // A control's window has moved or changed its size: the scroll range takes in every control
    // wherever it lies, past the layout's extent too.
    void ControlMoved();

    // Whether the window is the active one, which has the keyboard.
    bool Active() const { return active_; }
    // Focus given by the program: now, or when the window is active again.
    void GiveFocus(HWND control);
    // Focus moved by a key, as Tab moves it: an edit box's whole text is selected.
    void MoveFocus(HWND control);
    // The next or previous control in the tab order that can take the focus, after the given one.
    void MoveFocusAlong(HWND from, bool previous);
    // Before the control is disabled: the window itself keeps the focus rather than any other
    // control, and does not give it back to this one when it is active again.
    void Unfocus(HWND control);
    // Whether the key is the form's own, which it has handled, before the dialog manager's.
    bool TakesKey(const MSG& message);

    // Tells the annotation service what screen readers are told of each control, as a screen
    // reader first asks for the accessible object of the form or of any of its controls
    // (WM_GETOBJECT, before the system answers): the service and COM are loaded only then, if
    // ever. From then on each change is told as it is made.
    void Annotate();
    bool Annotated() const { return annotated_; }

private:
    static ATOM FormClass();
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    void Activated(bool active, bool minimised);
    SIZE Reach() const;
    void FitScrollBars();
    void ScrollTo(int x, int y);
    void Scroll(int bar, WORD request);
    // The next or previous control of the tab order that can take the focus, after the given
    // one; from none, the first or the last.
    HWND NextTabStop(HWND from, bool previous) const;

    const int dpi_;
    const SIZE extent_; // the layout's, in the screen's pixels
    SIZE reach_;        // what the scroll bars cover: the layout and every control
    HWND window_ = nullptr;
    Color color_;
    FontSpec font_;
    bool active_ = false;
    HWND focus_ = nullptr; // the control that gets the focus when the window is active again
    std::vector<HWND> tabOrder_;
    POINT scroll_{};
    HICON icons_[2] = {};
    bool annotated_ = false;
    std::vector<std::unique_ptr<NativeControl>> controls_;
};

// The font of forms made from now on, and of their controls.
void UseDefaultFont(const FontSpec& font);

// The event loop's handling of one message: a form's keys as the system's dialogs take them
// (Tab and Shift+Tab move the focus, Enter and Esc press nothing), then the usual translation and
// dispatch. A window's destruction posted to it is dropped.
void HandleMessage(MSG& message);

// While it stands, the loops that the system runs in its own menus, in moving and sizing a
// window and in dragging a scroll bar, which handle what is posted without HandleMessage, drop
// a window's destruction posted meanwhile as HandleMessage does.
class SystemLoop {
public:
    SystemLoop();
    ~SystemLoop();
    SystemLoop(const SystemLoop&) = delete;
    SystemLoop& operator=(const SystemLoop&) = delete;

private:
    HHOOK hook_;
};
