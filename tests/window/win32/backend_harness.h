// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's shared cases on the Win32 backend: the checks are GoogleTest's, keys and clicks go
// in through the system's input, and what a control shows is read from its window.

#include "annotations.h"
#include "circuit_painter.h"
#include "form_controls.h"
#include "win32/native.h"
#include "win32_canvas.h"
#include "win32_fonts.h"
#include "win32_input.h"
#include "win32_text.h"
#include "window_harness.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

// Statements of their own, as Qt Test's are, so that the cases need no braces around them.
#define SHARED_EXPECT(condition)                                                                   \
    do {                                                                                           \
        EXPECT_TRUE(condition);                                                                    \
    } while (false)
#define SHARED_EXPECT_EQ(actual, expected)                                                         \
    do {                                                                                           \
        EXPECT_EQ(actual, expected);                                                               \
    } while (false)
#define SHARED_ASSERT(condition)                                                                   \
    do {                                                                                           \
        ASSERT_TRUE(condition);                                                                    \
    } while (false)
#define SHARED_ASSERT_EQ(actual, expected)                                                         \
    do {                                                                                           \
        ASSERT_EQ(actual, expected);                                                               \
    } while (false)
#define SHARED_STEP(call)                                                                          \
    do {                                                                                           \
        ASSERT_NO_FATAL_FAILURE(call);                                                             \
    } while (false)

// Tests of a fixture whose Harness harness is opened in SetUp().
#define SHARED_CASE(fixture, suite, name)                                                          \
    TEST_F(fixture, name)                                                                          \
    {                                                                                              \
        suite::name(harness);                                                                      \
    }
#define SHARED_TABLE_CASE(fixture, suite, name, rows)                                              \
    class name : public fixture, public testing::WithParamInterface<int> {};                       \
    TEST_P(name, Row)                                                                              \
    {                                                                                              \
        suite::name(harness, suite::rows[GetParam()]);                                             \
    }                                                                                              \
    INSTANTIATE_TEST_SUITE_P(fixture, name, testing::Range(0, int(std::size(suite::rows))),        \
                             [](const testing::TestParamInfo<int>& info) {                         \
                                 return std::string(suite::rows[info.param].Name);                 \
                             })

inline void PrintTo(ControlId control, std::ostream* out)
{
    *out << NameOf(control);
}

class Win32WindowHarness {
public:
    // The system tells no program which clicks reached a button, nor which control an inactive
    // window gives the focus back to.
    static constexpr bool CountsClicks = false;
    static constexpr bool TellsTheFocusItGivesBack = false;
    // The labels' face, MS Sans Serif, is a bitmap face: its letters are ink alone.
    static constexpr bool LettersInPureInk = true;

    bool Open()
    {
        form_ = std::make_unique<TForm1>();
        form_->Show();
        return Activate(Handle(form_.get()));
    }
    // The window destroyed, and what that left queued handled, so that nothing of one case
    // reaches the next.
    ~Win32WindowHarness()
    {
        form_.reset();
        ::Pump();
    }

    TForm1& Form() { return *form_; }
    HWND HandleOf(ControlId control) const { return Handle(ControlsOf(*form_)[control]); }

    bool WindowShown() const { return IsWindowVisible(Handle(form_.get())); }
    bool Active() const { return GetActiveWindow() == Handle(form_.get()); }
    std::string Text(ControlId control) const { return Utf8(WindowText(HandleOf(control))); }
    bool Shown(ControlId control) const { return IsWindowVisible(HandleOf(control)); }
    bool Enabled(ControlId control) const { return IsWindowEnabled(HandleOf(control)); }
    bool ReadOnly(ControlId control) const
    {
        return GetWindowLongW(HandleOf(control), GWL_STYLE) & ES_READONLY;
    }
    std::string SelectedText(ControlId control) const
    {
        DWORD start = 0, end = 0;
        SendMessageW(HandleOf(control), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return Utf8(WindowText(HandleOf(control)).substr(start, end - start));
    }
    // The gauge letters its percentage in the window's font, which its window does not tell.
    bool TellsItsFont(ControlId control) const { return control != Gauge1; }
    ShownFont FontOf(ControlId control) const
    {
        const LOGFONTW font = LogFontOf(control);
        return {-font.lfHeight, font.lfWeight >= FW_BOLD, font.lfItalic != 0};
    }
    LOGFONTW LogFontOf(ControlId control) const
    {
        LOGFONTW font{};
        GetObjectW(FontHandleOf(control), sizeof font, &font);
        return font;
    }
    // A control's window, borders included, in the form's client area.
    Rect PlaceOf(ControlId control) const
    {
        RECT bounds;
        GetWindowRect(HandleOf(control), &bounds);
        MapWindowPoints(nullptr, Handle(form_.get()), reinterpret_cast<POINT*>(&bounds), 2);
        return {bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top};
    }
    Size TextExtentOf(ControlId control) const
    {
        const std::wstring text = WindowText(HandleOf(control));
        const SIZE extent = TextExtent(FontHandleOf(control), text.empty() ? L" " : text);
        return {extent.cx, extent.cy};
    }
    std::string Description(ControlId control) const
    {
        return Utf8(AnnotationsOf(HandleOf(control)).Description.value_or(L""));
    }
    // The gauge's annotation gives its value as the gauge shows it.
    static std::string GaugeValueAsRead(int percent) { return std::to_string(percent) + "%"; }
    std::string ValueRead(ControlId control) const
    {
        return Utf8(AnnotationsOf(HandleOf(control)).Value.value_or(L""));
    }
    ControlId Focus() const
    {
        const HWND focused = GetFocus();
        if (focused && focused == Handle(form_.get()))
            return NoControl;
        for (int control = 0; control < ControlCount; ++control)
            if (focused && HandleOf(static_cast<ControlId>(control)) == focused)
                return static_cast<ControlId>(control);
        return OutOfTheWindow;
    }
    int Progress() const { return form_->Gauge1->Progress(); }
    // What the window shows of itself on the screen.
    Shot Painted() const { return Capture(Handle(form_.get())); }
    std::uint32_t WindowTextColour() const
    {
        const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
        return GetRValue(text) << 16 | GetGValue(text) << 8 | GetBValue(text);
    }

    void Click(ControlId control) { ::Click(HandleOf(control)); }
    void Click(ControlId control, int x, int y) { ::Click(HandleOf(control), {x, y}); }
    void Tap(Key key, Held held = Held::Nothing) { ::Tap({StrokeOf({key, held})}); }
    void TapQuickly(const std::vector<KeyStroke>& strokes)
    {
        std::vector<Stroke> sent;
        for (const KeyStroke& stroke : strokes)
            sent.push_back(StrokeOf(stroke));
        ::Tap(sent);
    }
    void Type(const std::string& text) { ::Type(Wide(text)); }

    void SetText(ControlId control, const std::string& text)
    {
        SetWindowTextW(HandleOf(control), Wide(text).c_str());
    }
    void GiveFocus(ControlId control) { ::SetFocus(HandleOf(control)); }
    // A click would activate the window: the button is pressed as a screen reader or another
    // program presses it, through its handler.
    void PressWhileInactive(ControlId button)
    {
        if (button == BitBtn1)
            form_->BitBtn1Click();
        else if (button == BitBtn2)
            form_->BitBtn2Click();
        else
            form_->Button1Click();
    }
    void ActivateAnotherWindow()
    {
        other_.emplace();
        ASSERT_NE(GetActiveWindow(), Handle(form_.get()));
    }
    void ActivateAgain()
    {
        ASSERT_TRUE(Activate(Handle(form_.get())));
        other_.reset();
    }

private:
    static Stroke StrokeOf(const KeyStroke& stroke)
    {
        std::vector<WORD> held;
        if (stroke.With != Held::Nothing)
            held.push_back(stroke.With == Held::Shift ? VK_SHIFT : VK_MENU);
        switch (stroke.Pressed) {
        case Key::Tab: return {VK_TAB, held};
        case Key::Space: return {VK_SPACE, held};
        case Key::Enter:
        case Key::OtherEnter: return {VK_RETURN, held};
        case Key::KeypadEnter: return {VK_RETURN, held, KeyOf::Extended};
        case Key::Escape: return {VK_ESCAPE, held};
        case Key::Left: return {VK_LEFT, held, KeyOf::Extended};
        case Key::Right: return {VK_RIGHT, held, KeyOf::Extended};
        case Key::Up: return {VK_UP, held, KeyOf::Extended};
        case Key::Down: return {VK_DOWN, held, KeyOf::Extended};
        case Key::Letter: return {static_cast<WORD>(std::toupper(stroke.Letter)), held};
        }
        return {0, held};
    }

    HFONT FontHandleOf(ControlId control) const
    {
        return reinterpret_cast<HFONT>(SendMessageW(HandleOf(control), WM_GETFONT, 0, 0));
    }

    std::unique_ptr<TForm1> form_;
    std::optional<OtherWindow> other_;
};

using Harness = Win32WindowHarness;
static_assert(WindowHarness<Harness>);

// The fixture of the window's tests: the window made, shown and active, as the program opens it.
class ShownWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(harness.Open());
        form = &harness.Form();
    }

    Harness harness;
    TForm1* form = nullptr;
};

// The circuit as the picture control draws it at 96 dpi, read back from the bitmap it is drawn
// into before it goes on the screen: the picture's pixels are the control's, over the control's
// whole area.
class Win32PictureHarness {
public:
    Win32PictureHarness()
        : form_(std::make_unique<TForm1>()),
          picture_(ExpectedLayout("")[Image1].Width, ExpectedLayout("")[Image1].Height)
    {
        Window(form_->Image1)->Render(picture_);
    }

    int Width() const { return picture_.Width(); }
    int Height() const { return picture_.Height(); }
    std::uint32_t At(int x, int y) const { return picture_.Pixel(x, y); }

private:
    std::unique_ptr<TForm1> form_;
    Bitmap picture_;
};

using PictureHarness = Win32PictureHarness;

// The picture as the control draws it at the screen's resolution, beside the circuit drawn at
// 96 dpi on the same bitmaps.
class Win32ScaledPictureHarness {
public:
    // GDI's faces are laid out anew, pixel by pixel, at each size.
    static constexpr bool LettersAnewAtEachSize = true;

    explicit Win32ScaledPictureHarness(TForm1& form)
        : dpi_(Window(&form)->Dpi()), scaled_(PictureAt(form, dpi_)), single_(PictureAt(form, 96))
    {
    }

    const Bitmap& Scaled() const { return *scaled_; }
    const Bitmap& OneX() const { return *single_; }
    std::uint32_t At(int x, int y) const { return scaled_->Pixel(x, y); }
    std::uint32_t OneXAt(int x, int y) const { return single_->Pixel(x, y); }
    int ToDevice(int pixels) const { return ::ToDevice(pixels, dpi_); }

private:
    static std::unique_ptr<Bitmap> PictureAt(TForm1& form, int pixelsPerInch)
    {
        const ExpectedControl area = ExpectedLayout("")[Image1];
        auto image = std::make_unique<Bitmap>(::ToDevice(area.Width, pixelsPerInch),
                                              ::ToDevice(area.Height, pixelsPerInch));
        if (pixelsPerInch == Window(&form)->Dpi()) {
            Window(form.Image1)->Render(*image);
            return image;
        }
        image->Fill({0, 0, image->Width(), image->Height()}, {192, 192, 192});
        GdiCanvas canvas(image->Dc(), pixelsPerInch);
        DrawCircuit(canvas, BuiltVariant.Picture);
        return image;
    }

    int dpi_;
    std::unique_ptr<Bitmap> scaled_, single_;
};

using ScaledPictureHarness = Win32ScaledPictureHarness;
