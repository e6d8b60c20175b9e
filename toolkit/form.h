// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window: a resizable frame whose client area holds the controls at fixed places and
// scrolls when the frame is smaller than their extent; a larger frame shows more of its colour to
// the right and below. The frame itself never takes the focus, so a window whose focused control
// was disabled has no focused control at all. Keys never scroll it: a control that takes the
// focus is scrolled into view whole, and only the scroll bars and the wheel scroll otherwise.
// Closing it by any means ends the application's event loop with exit code 0.

#include "controls.h"
#include "values.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

class NativeForm;

class TForm {
public:
    explicit TForm(Size clientExtent);
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // Makes a control of the given class on the form, which owns it.
    template <class Control> Control& Add()
    {
        auto control = std::make_unique<Control>(*this);
        Control& added = *control;
        controls_.push_back(std::move(control));
        return added;
    }

    void SetCaption(std::string_view caption);
    std::string Caption() const;
    void SetColor(Color color);
    // The font of the controls that have none of their own.
    void SetFont(const FontSpec& font);
    void SetIcon(std::span<const IconImage> images);
    // Tab and Shift+Tab visit the controls in this order, past hidden and disabled ones, and
    // wrap around.
    void SetTabOrder(std::span<TControl* const> order);
    // The order in which screen readers that follow the toolkit's own order of the controls
    // read them, apart from the tab order: every control once.
    void SetReadingOrder(std::span<TControl* const> order);
    void Show();
    bool Visible() const;
    void Close();

    NativeForm& Native() const { return *native_; }

private:
    NativeForm* native_; // the backend's; it goes with the form
    std::vector<std::unique_ptr<TControl>> controls_;
};
