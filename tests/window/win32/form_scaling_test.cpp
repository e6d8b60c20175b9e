// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend_harness.h"
#include "control_rules.h"
#include "form1.h"
#include "form_controls.h"
#include "form_scaling_cases.h"
#include "win32/native.h"
#include "win32_canvas.h"
#include "win32_fonts.h"
#include "win32_input.h"
#include "win32_text.h"

#include <gtest/gtest.h>

#include <memory>

// Run with the screen at 144 dpi (GATEDRILL_TEST_DPI): the whole layout scales by 1.5, fonts
// included, and the circuit and the gauge are drawn at the screen's resolution, not enlarged
// from a 96 dpi bitmap.
namespace {

constexpr int dpi = 144;

int Scaled(int pixels)
{
    return ToDevice(pixels, dpi);
}

RECT ClientBounds(HWND control)
{
    RECT bounds;
    GetWindowRect(control, &bounds);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

} // namespace

class FormScalingTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        form = new TForm1;
        form->Show();
        Activate(Handle(form));
        picture = new ScaledPictureHarness(*form);
    }
    static void TearDownTestSuite()
    {
        delete picture;
        picture = nullptr;
        delete form;
        Pump();
    }

    static inline TForm1* form = nullptr;
    static inline ScaledPictureHarness* picture = nullptr;
    const ScaledPictureHarness& harness = *picture;
};

#define CASE(name) SHARED_CASE(FormScalingTest, form_scaling, name)
FORM_SCALING_CASES(CASE)
#undef CASE

TEST_F(FormScalingTest, ScreenIsAt144Dpi)
{
    EXPECT_EQ(ScreenDpi(), dpi);
    EXPECT_EQ(Window(form)->Dpi(), dpi);
}

// Every place times 1.5, and every size with it: the fonts' heights too, by which the labels and
// edit boxes measure themselves.
TEST_F(FormScalingTest, LayoutScalesAsAWhole)
{
    const ExpectedControls layout = ExpectedLayout();
    const auto controls = ControlsOf(*form);
    for (int c = 0; c < ControlCount; ++c) {
        const ExpectedControl& box = layout[c];
        const RECT bounds = ClientBounds(Handle(controls[c]));
        SCOPED_TRACE(std::string(box.Name));
        EXPECT_EQ(bounds.left, Scaled(box.Left));
        EXPECT_EQ(bounds.top, Scaled(box.Top));
        EXPECT_EQ(controls[c]->Place(), (Point{box.Left, box.Top}));
        if (!box.IsLabel()) {
            EXPECT_NEAR(bounds.right - bounds.left, box.Width * 1.5, 1);
            EXPECT_NEAR(bounds.bottom - bounds.top, box.Height * 1.5, 1);
            continue;
        }
        const auto font =
            reinterpret_cast<HFONT>(SendMessageW(Handle(controls[c]), WM_GETFONT, 0, 0));
        LOGFONTW asked{};
        GetObjectW(font, sizeof asked, &asked);
        const std::wstring text = Wide(box.Text);
        const SIZE fit = TextExtent(font, text.empty() ? L" " : text);
        EXPECT_EQ(asked.lfHeight, -Scaled(box.Font->Height));
        EXPECT_EQ(bounds.right - bounds.left, fit.cx);
        EXPECT_EQ(bounds.bottom - bounds.top, fit.cy);
    }
    RECT client;
    GetClientRect(Handle(form), &client);
    EXPECT_GE(client.right, Scaled(LayoutExtent().Width));
    EXPECT_GE(client.bottom, Scaled(LayoutExtent().Height));
    EXPECT_FALSE(GetWindowLongW(Handle(form), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
}

// Lettering drawn at the screen's resolution differs from the 96 dpi lettering enlarged.
TEST_F(FormScalingTest, LetteringIsDrawnAtTheScreensResolution)
{
    const Bitmap& single = harness.OneX();
    const Bitmap& scaled = harness.Scaled();
    const Box box = BuiltVariant.Picture.Names[0].Place;
    int differing = 0;
    for (int deviceY = Scaled(box.Top); deviceY < Scaled(box.Bottom + 1); ++deviceY)
        for (int deviceX = Scaled(box.Left); deviceX < Scaled(box.Right + 1); ++deviceX)
            differing += scaled.Pixel(deviceX, deviceY) !=
                         single.Pixel(FromDevice(deviceX, dpi), FromDevice(deviceY, dpi));
    EXPECT_GT(differing, 10);
}

// The gauge is drawn pixel for pixel at its window's size: a one-pixel ring, the bar where the
// rules put it for that width, and the text in the scaled font, centred.
TEST_F(FormScalingTest, GaugeIsDrawnAtTheScreensResolution)
{
    form->Gauge1->AddProgress(50);
    RECT client;
    GetClientRect(Handle(form->Gauge1), &client);
    const int width = client.right, height = client.bottom;
    const ExpectedControl designed = ExpectedLayout()[Gauge1];
    EXPECT_EQ(width, Scaled(designed.Right()) - Scaled(designed.Left));
    EXPECT_EQ(height, Scaled(designed.Bottom()) - Scaled(designed.Top));
    Bitmap gauge(width, height);
    Window(form->Gauge1)->Render(gauge);
    const HFONT font = FontFor(Window(form)->Font(), dpi, Smoothing::Never);
    const SIZE text = TextExtent(font, L"50%");
    EXPECT_EQ(text.cy, TextHeight(FontFor(Window(form)->Font(), dpi)));
    EXPECT_GT(text.cy, 13);
    const GaugeDrawing drawing = DrawGauge({width, height}, 50, {text.cx, text.cy});
    for (int x = 0; x < width; ++x) {
        EXPECT_EQ(gauge.Pixel(x, 0), 0x000000u);
        EXPECT_EQ(gauge.Pixel(x, height - 1), 0x000000u);
    }
    EXPECT_EQ(gauge.Pixel(1, 1), 0x0000FFu);
    const int barEnd = drawing.Bar.Left + drawing.Bar.Width;
    EXPECT_EQ(barEnd, (width - 1) / 2);
    const int below = drawing.TextTopLeft.Y + text.cy; // the first row under the text
    ASSERT_LT(below, height - 1);
    for (int x = 1; x < width - 1; ++x)
        EXPECT_EQ(gauge.Pixel(x, below), x < barEnd ? 0x0000FFu : 0xFFFFFFu) << x;
    int letters = 0;
    for (int y = drawing.TextTopLeft.Y; y < below; ++y)
        for (int x = drawing.TextTopLeft.X; x < drawing.TextTopLeft.X + text.cx; ++x)
            letters += gauge.Pixel(x, y) == 0xFFFF00 || gauge.Pixel(x, y) == 0x000000;
    EXPECT_GT(letters, 30);
}
