// SPDX-License-Identifier: GPL-3.0-or-later
#include "annotations.h"
#include "backend_harness.h"
#include "circuit_painter.h"
#include "control_rules.h"
#include "form1.h"
#include "form_controls.h"
#include "form_layout_cases.h"
#include "icon_pixels.h"
#include "win32/native.h"
#include "win32_canvas.h"
#include "win32_fonts.h"
#include "win32_input.h"

#include <gtest/gtest.h>

#include <oleacc.h>

#include <memory>
#include <vector>

namespace {

// A control's window, borders included, in its form's client area.
RECT ClientBounds(HWND control)
{
    RECT bounds;
    GetWindowRect(control, &bounds);
    // A RECT is passed as two POINTs, hence the count of 2. The null source window stands for
    // screen coordinates, which is what GetWindowRect returns.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

std::wstring ClassOf(HWND window)
{
    // Zero-filled, so a failed call gives an empty string. A class name longer than 63 characters
    // would be cut.
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

LOGFONTW FontOf(HWND window)
{
    // Stays all zero if the window reports no font, so a height or face comparison then fails
    // instead of reading garbage.
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

// Measures with the window's own font, so the expected size of a label follows from its text and
// font and needs no literal in the table.
SIZE ExtentIn(HWND window, const std::wstring& text)
{
    return TextExtent(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), text);
}

// An icon's pixels as 0xAARRGGBB words, straight alpha, row by row from the top.
std::vector<std::uint32_t> IconPixels(HICON icon, int size)
{
    ICONINFO parts{};
    // GetIconInfo makes new colour and mask bitmaps that the caller owns, so both are deleted
    // below. The icon itself stays the caller's.
    GetIconInfo(icon, &parts);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size;
    // A negative height asks for top-down rows. With a positive one the picture would arrive
    // upside down, and index y * size + x would name the wrong pixel.
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
    const HDC screen = GetDC(nullptr);
    GetDIBits(screen, parts.hbmColor, 0, size, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(parts.hbmColor);
    DeleteObject(parts.hbmMask);
    return pixels;
}

// Whether an icon shows the window icon's image of that size, the one the Linux desktop shows:
// each pixel's alpha, and its colour where it is not transparent, to rounding.
testing::AssertionResult ShowsTheWindowIcon(const std::vector<std::uint32_t>& shown, int size)
{
    // The first image of the requested size decides the result; if none has that size, the
    // function fails instead of passing unchecked. The shown vector must hold at least size * size
    // pixels.
    for (const IconImage& image : GateIconImages()) {
        if (image.Size != size)
            continue;
        for (int i = 0; i < size * size; ++i) {
            const std::uint32_t drawn = image.Argb[i];
            const int alpha = static_cast<int>(drawn >> 24);
            if (std::abs(alpha - static_cast<int>(shown[i] >> 24)) > 1)
                return testing::AssertionFailure() << "alpha at " << i;
            for (int shift : {16, 8, 0}) {
                // The source image has its colours multiplied by alpha, while the shown pixels are
                // straight, so this divides alpha out: red 64 at alpha 128 becomes 64 * 255 / 128
                // = 127. Alpha 0 would divide by zero and is taken as colour 0.
                const int straight =
                    alpha ? static_cast<int>(drawn >> shift & 0xFF) * 255 / alpha : 0;
                // At low alpha one step of the multiplied colour is a large step of the straight
                // one, about 25 levels at alpha 10, so colour is compared only above 16.
                if (alpha > 16 &&
                    std::abs(straight - static_cast<int>(shown[i] >> shift & 0xFF)) > 2)
                    return testing::AssertionFailure() << "colour at " << i;
            }
        }
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "no image of size " << size;
}

} // namespace

class FormLayoutTest : public ShownWindowTest {};

#define CASE(name) SHARED_CASE(FormLayoutTest, form_layout, name)
#define TABLE_CASE(name, rows) SHARED_TABLE_CASE(FormLayoutTest, form_layout, name, rows);
FORM_LAYOUT_CASES(CASE)
FORM_LAYOUT_TABLE_CASES(TABLE_CASE)
#undef CASE
#undef TABLE_CASE

// The window class that stands for each of the layout's classes.
const wchar_t* WindowClassOf(const ExpectedControl& control)
{
    if (control.IsLabel())
        return L"Static";
    if (control.IsEdit())
        return L"Edit";
    if (control.IsButton())
        return L"Button";
    return control.Class == "TImage" ? L"GatedrillPicture" : L"GatedrillGauge";
}

// Every control a window of its own, of the system's class or the program's, made in the table's
// order, which its window's id follows, each where the table puts it, borders included; labels
// measure their own size.
TEST_F(FormLayoutTest, ControlsAreWindowsWhereTheLayoutPutsThem)
{
    const ExpectedControls expected = ExpectedLayout();
    const auto controls = ControlsOf(*form);
    int lastId = 0;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const HWND window = Handle(controls[i]);
        const ExpectedControl& c = expected[i];
        const std::wstring text = Wide(c.Text);
        const std::wstring windowClass = WindowClassOf(c);
        SCOPED_TRACE(std::string(c.Name) + " #" + std::to_string(i + 1));
        EXPECT_EQ(GetParent(window), Handle(form));
        EXPECT_GT(GetDlgCtrlID(window), lastId);
        lastId = GetDlgCtrlID(window);
        EXPECT_EQ(ClassOf(window), windowClass);
        EXPECT_EQ(WindowText(window), text);
        EXPECT_EQ(IsWindowVisible(window), c.Shown);
        EXPECT_TRUE(IsWindowEnabled(window));
        const int id = GetDlgCtrlID(window);
        EXPECT_TRUE(id != IDOK && id != IDCANCEL) << id;
        const RECT bounds = ClientBounds(window);
        EXPECT_EQ(bounds.left, c.Left);
        EXPECT_EQ(bounds.top, c.Top);
        const LONG style = GetWindowLongW(window, GWL_STYLE);
        if (c.IsLabel()) {
            const SIZE fit = ExtentIn(window, text.empty() ? L" " : text);
            EXPECT_EQ(bounds.right - bounds.left, fit.cx);
            EXPECT_EQ(bounds.bottom - bounds.top, fit.cy);
            EXPECT_TRUE(style & SS_NOPREFIX);
            continue;
        }
        EXPECT_EQ(bounds.right, c.Right());
        EXPECT_EQ(bounds.bottom, c.Bottom());
        if (c.IsEdit()) {
            EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
            EXPECT_TRUE(style & ES_AUTOHSCROLL);
            EXPECT_TRUE(style & WS_TABSTOP);
            EXPECT_FALSE(style &
                         (ES_READONLY | ES_PASSWORD | ES_UPPERCASE | ES_LOWERCASE | ES_NUMBER));
            EXPECT_EQ(SendMessageW(window, EM_GETLIMITTEXT, 0, 0), EditCapacity);
        } else if (c.IsButton()) {
            EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON);
            EXPECT_TRUE(style & WS_TABSTOP);
        } else {
            EXPECT_FALSE(style & WS_TABSTOP);
        }
    }
}

// The windows' order, which screen readers read the window in and name an edit box by (after the
// text just before it): as the screen shows the controls, top to bottom and left to right, each
// caption just before the control it names. Tab keeps its own order.
TEST_F(FormLayoutTest, WindowsReadAsTheScreenShowsThemEachCaptionBeforeItsField)
{
    const std::vector<const TControl*> expected = {
        form->Label6, form->Button1, form->Image1, form->Label7,  form->Label8,
        form->Gauge1, form->Label9,  form->Edit6,  form->Label1,  form->Edit1,
        form->Label2, form->Edit2,   form->Label3, form->Edit3,   form->Label4,
        form->Edit4,  form->Label5,  form->Edit5,  form->BitBtn2, form->BitBtn1};
    std::vector<std::wstring> read, wanted;
    for (HWND child = GetWindow(Handle(form), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT))
        read.push_back(ClassOf(child) + L" " + WindowText(child) + L" #" +
                       std::to_wstring(GetDlgCtrlID(child)));
    for (const TControl* control : expected)
        wanted.push_back(ClassOf(Handle(control)) + L" " + WindowText(Handle(control)) + L" #" +
                         std::to_wstring(GetDlgCtrlID(Handle(control))));
    EXPECT_EQ(read, wanted);
}

// Every control's font "MS Sans Serif" with its Cyrillic letters; its size, weight and slant are
// the shared FontsAreTheLayouts'.
TEST_F(FormLayoutTest, FacesAreMsSansSerifWithCyrillicLetters)
{
    const ExpectedControls expected = ExpectedLayout();
    const auto controls = ControlsOf(*form);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ExpectedControl& c = expected[i];
        if (!c.IsLabel() && !c.IsEdit() && !c.IsButton())
            continue;
        const LOGFONTW font = FontOf(Handle(controls[i]));
        SCOPED_TRACE(std::string(c.Name));
        EXPECT_EQ(std::wstring(font.lfFaceName), L"MS Sans Serif");
        EXPECT_EQ(font.lfCharSet, RUSSIAN_CHARSET);
    }
    // The face the system gives is the one asked for, with its Cyrillic letters.
    const HDC dc = GetDC(Handle(form->Edit1));
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(Handle(form->Edit1), WM_GETFONT, 0, 0)));
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    ReleaseDC(Handle(form->Edit1), dc);
    EXPECT_EQ(std::wstring(face), L"MS Sans Serif");
    EXPECT_EQ(metrics.tmHeight, 13);
    EXPECT_EQ(metrics.tmCharSet, RUSSIAN_CHARSET);
}

TEST_F(FormLayoutTest, WindowIsTheVariantsAndFitsTheScreen)
{
    const HWND window = Handle(form);
    EXPECT_EQ(WindowText(window), Wide(Expected().WindowCaption));
    EXPECT_EQ(ClassOf(window), L"GatedrillForm");
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    RECT client, outer;
    GetClientRect(window, &client);
    GetWindowRect(window, &outer);
    EXPECT_GE(client.right, LayoutExtent().Width);
    EXPECT_GE(client.bottom, LayoutExtent().Height);
    EXPECT_FALSE(style & (WS_HSCROLL | WS_VSCROLL));
    EXPECT_LE(outer.right - outer.left, 1024);
    EXPECT_LE(outer.bottom - outer.top, 768);
}

// The window's icons and the program's own, which the shell shows it by, are the window icon's
// picture: the one the Linux desktop shows.
TEST_F(FormLayoutTest, IconsAreTheProgramsPicture)
{
    const HWND window = Handle(form);
    const auto small = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
    const auto big = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
    ASSERT_TRUE(small && big);
    EXPECT_TRUE(ShowsTheWindowIcon(IconPixels(small, 16), 16));
    EXPECT_TRUE(ShowsTheWindowIcon(IconPixels(big, 32), 32));
    for (int size : {16, 32, 48, 64}) {
        const auto icon = static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
        ASSERT_TRUE(icon) << size;
        EXPECT_TRUE(ShowsTheWindowIcon(IconPixels(icon, size), size)) << size;
        DestroyIcon(icon);
    }
}

TEST_F(FormLayoutTest, ScreenReadersAreGivenNamesRolesAndDescriptions)
{
    for (const auto& [edit, name] :
         {std::pair(form->Edit1, L"X1"), std::pair(form->Edit2, L"X2"),
          std::pair(form->Edit3, L"X3"), std::pair(form->Edit4, L"X4"),
          std::pair(form->Edit5, L"Y"), std::pair(form->Edit6, L"Осталось вопросов")})
        EXPECT_EQ(AnnotationsOf(Handle(edit)).Name, name);
    const std::wstring circuit = Wide(Expected().CircuitDescription);
    const Annotations image = AnnotationsOf(Handle(form->Image1));
    EXPECT_EQ(image.Name, L"Схема");
    EXPECT_EQ(image.Role, ROLE_SYSTEM_GRAPHIC);
    EXPECT_EQ(image.Description, circuit);
    const Annotations gauge = AnnotationsOf(Handle(form->Gauge1));
    EXPECT_EQ(gauge.Name, L"% правильных ответов");
    EXPECT_EQ(gauge.Role, ROLE_SYSTEM_PROGRESSBAR);
    EXPECT_EQ(gauge.Value, L"0%");
    EXPECT_EQ(AnnotationsOf(Handle(form->BitBtn1)).Description, circuit);
    EXPECT_EQ(AnnotationsOf(Handle(form->Label6)).LiveSetting, NotificationLiveSetting());
    // The buttons and labels are named by their own texts, as the system names them.
    for (const TControl* control : std::initializer_list<const TControl*>{
             form->BitBtn1, form->Button1, form->Label7, form->Label9})
        EXPECT_FALSE(AnnotationsOf(Handle(control)).Name);
}
