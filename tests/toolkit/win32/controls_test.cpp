// SPDX-License-Identifier: GPL-3.0-or-later
#include "control_rules.h"
#include "win32/native.h"
#include "win32_controls.h"
#include "win32_fonts.h"
#include "win32_form.h"
#include "win32_input.h"
#include "win32_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

const FontSpec windowFont{.Face = "MS Sans Serif", .PixelSize = 11};

// The selection of an edit box, from its first character to the one after its last.
using Span = std::pair<DWORD, DWORD>;
Span Selection(HWND edit)
{
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

// A control's box in its form's client area, as it stands scrolled.
RECT ClientBounds(HWND control)
{
    RECT bounds;
    GetWindowRect(control, &bounds);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

// A window with two edit boxes and a button, enough to show the toolkit's own rules.
class ControlsTest : public testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<NativeForm>(Size{300, 200});
        form->SetFont(windowFont);
        first = new Win32Edit(*form);
        first->SetPlace({10, 10});
        first->SetWidth(33);
        second = new Win32Edit(*form);
        second->SetPlace({10, 150});
        second->SetWidth(33);
        button = new Win32Button(*form);
        button->SetPlace({200, 10});
        SetWindowTextW(button->Handle(), L"Кнопка");
        button->OnClick([this] { ++presses; });
        ShowWindow(form->Handle(), SW_SHOW);
        ASSERT_TRUE(Activate(form->Handle()));
        ASSERT_EQ(GetFocus(), first->Handle());
    }

    void TearDown() override
    {
        form.reset();
        Pump();
    }

    // Resizes the form's client area, in the screen's pixels.
    void ResizeClient(int width, int height)
    {
        RECT outer{0, 0, width, height};
        AdjustWindowRectEx(&outer, GetWindowLongW(form->Handle(), GWL_STYLE), FALSE, 0);
        SetWindowPos(form->Handle(), nullptr, 0, 0, outer.right - outer.left,
                     outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
        Pump();
    }

    RECT Shown() const
    {
        RECT client;
        GetClientRect(form->Handle(), &client);
        return client;
    }

    std::unique_ptr<NativeForm> form;
    Win32Edit* first = nullptr;
    Win32Edit* second = nullptr;
    Win32Button* button = nullptr;
    int presses = 0;
};

TEST_F(ControlsTest, LabelIsAsLargeAsItsTextAndGrowsToTheRight)
{
    auto* label = new Win32Label(*form);
    const FontSpec large{.Face = "MS Sans Serif", .PixelSize = 32, .Bold = true, .Italic = true};
    label->SetFont(large);
    label->SetPlace({8, 0});
    const HFONT font = FontFor(large, form->Dpi());
    const SIZE space = TextExtent(font, L" ");
    EXPECT_EQ(label->Extent(), (Size{space.cx, space.cy}));
    label->SetCaption(L"Ваша оценка - 5");
    const SIZE grade = TextExtent(font, L"Ваша оценка - 5");
    EXPECT_EQ(label->Place(), (Point{8, 0}));
    EXPECT_EQ(label->Extent(), (Size{grade.cx, grade.cy}));
}

TEST_F(ControlsTest, EditHeightFollowsTheFont)
{
    EXPECT_EQ(TextHeight(FontFor(windowFont, form->Dpi())), 13);
    EXPECT_EQ(first->Extent(), (Size{33, 21}));
}

// The box takes EditCapacity characters from the student, as the Qt backend's does: a paste is
// cut there, a key into the full box types nothing, and one over a selection types as usual.
TEST_F(ControlsTest, EditHoldsItsCapacity)
{
    const std::wstring huge(2 * EditCapacity, L'ж');
    ASSERT_TRUE(OpenClipboard(first->Handle()));
    EmptyClipboard();
    const HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, (huge.size() + 1) * sizeof(wchar_t));
    std::copy_n(huge.c_str(), huge.size() + 1, static_cast<wchar_t*>(GlobalLock(copy)));
    GlobalUnlock(copy);
    SetClipboardData(CF_UNICODETEXT, copy);
    CloseClipboard();
    first->SetFocus();
    SendMessageW(first->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(WindowText(first->Handle()), huge.substr(0, EditCapacity));
    SendMessageW(first->Handle(), EM_SETSEL, 0, 0);
    Type(L"1");
    EXPECT_EQ(WindowText(first->Handle()), huge.substr(0, EditCapacity));
    SendMessageW(first->Handle(), EM_SETSEL, 0, 1);
    Type(L"1");
    EXPECT_EQ(WindowText(first->Handle()), L"1" + huge.substr(0, EditCapacity - 1));
}

TEST_F(ControlsTest, EditHeightFollowsAChangeOfFont)
{
    form->SetFont({.Face = "MS Sans Serif", .PixelSize = 24});
    EXPECT_EQ(first->Extent().Height, TextHeight(FontFor(form->Font(), form->Dpi())) + 8);
    EXPECT_GT(first->Extent().Height, 21);
}

TEST_F(ControlsTest, ProgramAndKeyboardSelectAllButAClickDoesNot)
{
    SetWindowTextW(first->Handle(), L"abc");
    SetWindowTextW(second->Handle(), L"xyz");
    Tap(VK_TAB);
    ASSERT_EQ(GetFocus(), second->Handle());
    EXPECT_EQ(Selection(second->Handle()), Span(0, 3));

    first->SetFocus();
    EXPECT_EQ(GetFocus(), first->Handle());
    EXPECT_EQ(Selection(first->Handle()), Span(0, 3));

    SendMessageW(second->Handle(), EM_SETSEL, 1, 1);
    Click(second->Handle(), {5, 5});
    ASSERT_EQ(GetFocus(), second->Handle());
    const auto [start, end] = Selection(second->Handle());
    EXPECT_EQ(start, end);
}

// Keys on a focused button as the keyboard gives them: the keypad's Enter is Enter with the
// extended-key flag. Alt+Space opens the window's system menu, which Esc closes and Esc again
// leaves.
struct ButtonKeyCase {
    const char* Name;
    std::vector<Stroke> Keys;
    bool Presses;
};

class ButtonKeysTest : public ControlsTest, public testing::WithParamInterface<ButtonKeyCase> {};

TEST_P(ButtonKeysTest, PressTheFocusedButtonAsTheRulesSay)
{
    ::SetFocus(button->Handle());
    ASSERT_EQ(GetFocus(), button->Handle());
    Tap(GetParam().Keys);
    EXPECT_EQ(presses, GetParam().Presses ? 1 : 0);
    EXPECT_EQ(GetFocus(), button->Handle());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ButtonKeysTest,
    testing::Values(
        ButtonKeyCase{"Enter", {{VK_RETURN}}, true},
        ButtonKeyCase{"KeypadEnter", {{VK_RETURN, {}, KeyOf::Extended}}, true},
        ButtonKeyCase{"Space", {{VK_SPACE}}, true},
        ButtonKeyCase{"ShiftSpace", {{VK_SPACE, {VK_SHIFT}}}, true},
        ButtonKeyCase{"CtrlSpace", {{VK_SPACE, {VK_CONTROL}}}, true},
        ButtonKeyCase{"AltSpace", {{VK_SPACE, {VK_MENU}}, {VK_ESCAPE}, {VK_ESCAPE}}, false},
        ButtonKeyCase{"ShiftEnter", {{VK_RETURN, {VK_SHIFT}}}, false},
        ButtonKeyCase{"CtrlEnter", {{VK_RETURN, {VK_CONTROL}}}, false},
        ButtonKeyCase{"AltEnter", {{VK_RETURN, {VK_MENU}}}, false},
        ButtonKeyCase{"ShiftKeypadEnter", {{VK_RETURN, {VK_SHIFT}, KeyOf::Extended}}, false},
        ButtonKeyCase{"Escape", {{VK_ESCAPE}}, false}),
    [](const testing::TestParamInfo<ButtonKeyCase>& info) { return info.param.Name; });

// A held Enter repeats its key press; the button is pressed once, when the key goes down.
TEST_F(ControlsTest, HeldEnterPressesOnce)
{
    ::SetFocus(button->Handle());
    Hold(VK_RETURN, 5);
    EXPECT_EQ(presses, 1);
}

TEST_F(ControlsTest, DisabledOrHiddenButtonIsNeverPressed)
{
    EnableWindow(button->Handle(), FALSE);
    Click(button->Handle());
    Tap(VK_SPACE);
    ShowWindow(button->Handle(), SW_HIDE);
    EnableWindow(button->Handle(), TRUE);
    Click(form->Handle(), {ToDevice(210, form->Dpi()), ToDevice(20, form->Dpi())});
    EXPECT_EQ(presses, 0);
    ShowWindow(button->Handle(), SW_SHOW);
    Click(button->Handle());
    EXPECT_EQ(presses, 1);
}

// What each chord types into a focused edit box: Alt and Windows key chords type nothing.
struct ChordCase {
    const char* Name;
    std::vector<Stroke> Keys;
    const wchar_t* Typed;
};

class EditChordsTest : public ControlsTest, public testing::WithParamInterface<ChordCase> {};

TEST_P(EditChordsTest, TypeWhatTheRulesSay)
{
    Click(first->Handle());
    ASSERT_EQ(GetFocus(), first->Handle());
    Tap(GetParam().Keys);
    EXPECT_EQ(WindowText(first->Handle()), GetParam().Typed);
    EXPECT_EQ(GetFocus(), first->Handle());
    EXPECT_EQ(presses, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Chords, EditChordsTest,
    testing::Values(ChordCase{"AltC", {{'C', {VK_MENU}}}, L""},
                    ChordCase{"Alt1", {{'1', {VK_MENU}}}, L""},
                    ChordCase{"AltShiftX", {{'X', {VK_MENU, VK_SHIFT}}}, L""},
                    ChordCase{"WindowsC", {{'C', {VK_LWIN}}}, L""},
                    ChordCase{"RightWindowsShiftX", {{'X', {VK_RWIN, VK_SHIFT}}}, L""},
                    ChordCase{"C", {{'C'}}, L"c"}, ChordCase{"ShiftX", {{'X', {VK_SHIFT}}}, L"X"},
                    ChordCase{"Digits", {{'1'}, {'0'}}, L"10"}),
    [](const testing::TestParamInfo<ChordCase>& info) { return info.param.Name; });

TEST_F(ControlsTest, EnterAndEscapeInAnEditPressNothing)
{
    first->SetFocus();
    Type(L"1");
    Tap(VK_RETURN);
    Tap(VK_RETURN, {}, KeyOf::Extended);
    Tap(VK_ESCAPE);
    EXPECT_EQ(WindowText(first->Handle()), L"1");
    EXPECT_EQ(GetFocus(), first->Handle());
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(button->Extent(), (Size{75, 25}));
    EXPECT_FALSE(SendMessageW(button->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
}

// On a focused button the arrows move the focus along the tab order, wrapping around; in an
// edit box they move the caret and leave the focus there.
TEST_F(ControlsTest, ArrowsOnAButtonMoveAlongTheTabOrder)
{
    for (const auto& [key, next] : {std::pair(VK_RIGHT, first), std::pair(VK_DOWN, first),
                                    std::pair(VK_LEFT, second), std::pair(VK_UP, second)}) {
        ::SetFocus(button->Handle());
        Tap(key, {}, KeyOf::Extended);
        EXPECT_EQ(GetFocus(), next->Handle()) << key;
    }
    SetWindowTextW(first->Handle(), L"10");
    Click(first->Handle());
    for (WORD key : {VK_RIGHT, VK_LEFT, VK_DOWN, VK_UP})
        Tap(key, {}, KeyOf::Extended);
    EXPECT_EQ(GetFocus(), first->Handle());
}

TEST_F(ControlsTest, CtrlTabMovesNoFocus)
{
    SetWindowTextW(first->Handle(), L"10");
    for (const std::vector<WORD>& held : {std::vector<WORD>{VK_CONTROL}, {VK_CONTROL, VK_SHIFT}}) {
        Tap(VK_TAB, held);
        EXPECT_EQ(GetFocus(), first->Handle());
        EXPECT_EQ(WindowText(first->Handle()), L"10");
    }
    ::SetFocus(button->Handle());
    Tap(VK_TAB, {VK_CONTROL});
    EXPECT_EQ(GetFocus(), button->Handle());
    EXPECT_EQ(presses, 0);
}

TEST_F(ControlsTest, DisablingTheFocusedControlLeavesNoControlFocused)
{
    ::SetFocus(button->Handle());
    button->SetEnabled(false);
    EXPECT_EQ(GetFocus(), form->Handle());
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    // The window still takes the keyboard: Tab enters its first control, Shift+Tab its last.
    Tap(VK_TAB);
    EXPECT_EQ(GetFocus(), first->Handle());
    ::SetFocus(form->Handle());
    Tap(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(GetFocus(), second->Handle());
}

// Coming back from another window returns the focus to the control that had it; with no
// control focused, to the first in the tab order.
TEST_F(ControlsTest, FocusReturnsWhenTheWindowIsActiveAgain)
{
    ::SetFocus(second->Handle());
    {
        OtherWindow other;
        ASSERT_EQ(GetActiveWindow(), other.Handle());
        EXPECT_NE(GetFocus(), second->Handle());
        ASSERT_TRUE(Activate(form->Handle()));
    }
    EXPECT_EQ(GetFocus(), second->Handle());

    ::SetFocus(button->Handle());
    button->SetEnabled(false);
    {
        OtherWindow other;
        ASSERT_TRUE(Activate(form->Handle()));
    }
    EXPECT_EQ(GetFocus(), first->Handle());
}

// While another window is active the button only holds the focus for the form's return;
// disabled then, it leaves none behind, and the returning window gives it to its first control.
TEST_F(ControlsTest, DisablingTheFocusedControlOfAnInactiveWindowLeavesNoControlFocused)
{
    ::SetFocus(button->Handle());
    OtherWindow other;
    button->SetEnabled(false);
    ASSERT_TRUE(Activate(form->Handle()));
    EXPECT_EQ(GetFocus(), first->Handle());
}

// The program's focus reaches an inactive window's edit box only as the window comes back; its
// text is selected all the same.
TEST_F(ControlsTest, ProgramFocusInAnInactiveWindowSelectsAll)
{
    SetWindowTextW(first->Handle(), L"1x");
    ::SetFocus(second->Handle());
    OtherWindow other;
    first->SetFocus();
    EXPECT_EQ(GetActiveWindow(), other.Handle());
    ASSERT_TRUE(Activate(form->Handle()));
    EXPECT_EQ(GetFocus(), first->Handle());
    EXPECT_EQ(Selection(first->Handle()), Span(0, 2));
}

// An inactive window's edit box has no focus, so its selection does not show; it is kept, and
// shows again when the window comes back.
TEST_F(ControlsTest, SelectionShowsOnlyWhileTheEditHasTheFocus)
{
    SetWindowTextW(first->Handle(), L"1010");
    first->SetFocus();
    Pump();
    const Shot selected = Capture(first->Handle());
    {
        OtherWindow other;
        EXPECT_EQ(Selection(first->Handle()), Span(0, 4));
        const Shot hidden = Capture(first->Handle());
        SendMessageW(first->Handle(), EM_SETSEL, 0, 0);
        Pump();
        const Shot plain = Capture(first->Handle());
        EXPECT_EQ(hidden, plain);
        EXPECT_NE(selected, plain);
        SendMessageW(first->Handle(), EM_SETSEL, 0, -1);
        ASSERT_TRUE(Activate(form->Handle()));
    }
    EXPECT_EQ(GetFocus(), first->Handle());
    EXPECT_EQ(Selection(first->Handle()), Span(0, 4));
    Pump();
    EXPECT_EQ(Capture(first->Handle()), selected);
}

TEST_F(ControlsTest, FocusedControlIsScrolledIntoView)
{
    ResizeClient(ToDevice(200, form->Dpi()), ToDevice(100, form->Dpi()));
    ASSERT_TRUE(GetWindowLongW(form->Handle(), GWL_STYLE) & WS_VSCROLL);
    ASSERT_TRUE(GetWindowLongW(form->Handle(), GWL_STYLE) & WS_HSCROLL);
    EXPECT_EQ(form->ScrollPosition().y, 0);
    second->SetFocus();
    EXPECT_GT(form->ScrollPosition().y, 0);
    EXPECT_TRUE(Inside(ClientBounds(second->Handle()), Shown()));
    // Sideways, by the keyboard, and back.
    Tap(VK_TAB);
    EXPECT_EQ(GetFocus(), button->Handle());
    EXPECT_GT(form->ScrollPosition().x, 0);
    EXPECT_TRUE(Inside(ClientBounds(button->Handle()), Shown()));
    Tap(VK_TAB);
    EXPECT_EQ(GetFocus(), first->Handle());
    EXPECT_TRUE(Inside(ClientBounds(first->Handle()), Shown()));
}

// Keys the focused edit box does not use reach the form, and any key does when no control has
// the focus: none of them scrolls it. The wheel still does.
TEST_F(ControlsTest, KeysDoNotScrollTheForm)
{
    ResizeClient(ToDevice(150, form->Dpi()), ToDevice(100, form->Dpi()));
    second->SetFocus();
    const POINT shown = form->ScrollPosition();
    ASSERT_GT(shown.y, 0);
    const WORD keys[] = {VK_DOWN, VK_NEXT, VK_UP, VK_PRIOR, VK_LEFT, VK_RIGHT, VK_HOME, VK_END};
    for (WORD key : keys)
        Tap(key, {}, KeyOf::Extended);
    EXPECT_EQ(GetFocus(), second->Handle());
    EXPECT_EQ(form->ScrollPosition().x, shown.x);
    EXPECT_EQ(form->ScrollPosition().y, shown.y);

    ::SetFocus(form->Handle());
    for (WORD key : keys)
        Tap(key, {}, KeyOf::Extended);
    EXPECT_EQ(form->ScrollPosition().y, shown.y);

    Wheel(form->Handle(), 1);
    EXPECT_LT(form->ScrollPosition().y, shown.y);
}

// A label whose caption takes it past the layout's extent, as a face wider than the layout's
// does, is within the scroll range, which shrinks back as it comes back inside.
TEST_F(ControlsTest, LabelPastTheLayoutIsWithinTheScrollRange)
{
    auto* label = new Win32Label(*form);
    label->SetFont({.Face = "MS Sans Serif", .PixelSize = 16});
    label->SetPlace({250, 190});
    label->SetCaption(L"% правильных ответов");
    Pump();
    ASSERT_TRUE(GetWindowLongW(form->Handle(), GWL_STYLE) & WS_HSCROLL);
    ASSERT_TRUE(GetWindowLongW(form->Handle(), GWL_STYLE) & WS_VSCROLL);
    SendMessageW(form->Handle(), WM_HSCROLL, SB_RIGHT, 0);
    SendMessageW(form->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_TRUE(Inside(ClientBounds(label->Handle()), Shown()));
    const RECT bounds = ClientBounds(label->Handle());
    EXPECT_EQ(bounds.right, Shown().right);
    EXPECT_EQ(bounds.bottom, Shown().bottom);

    label->SetCaption(L"1");
    label->SetPlace({10, 40});
    Pump();
    EXPECT_FALSE(GetWindowLongW(form->Handle(), GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));
    EXPECT_EQ(form->ScrollPosition().x, 0);
    EXPECT_EQ(form->ScrollPosition().y, 0);
}

TEST_F(ControlsTest, LargerWindowStretchesNothing)
{
    ResizeClient(ToDevice(800, form->Dpi()), ToDevice(600, form->Dpi()));
    EXPECT_EQ(first->Place(), (Point{10, 10}));
    EXPECT_EQ(first->Extent(), (Size{33, 21}));
    const RECT bounds = ClientBounds(first->Handle());
    EXPECT_EQ(bounds.left, ToDevice(10, form->Dpi()));
    EXPECT_FALSE(GetWindowLongW(form->Handle(), GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));
}

// Tab follows the order the form is given, not the order the controls were made in.
TEST(TabOrderTest, TabFollowsTheGivenOrder)
{
    TForm form({200, 100});
    TEdit& made1 = form.Add<TEdit>();
    TButton& made2 = form.Add<TButton>();
    TEdit& made3 = form.Add<TEdit>();
    made1.SetPlace({0, 0});
    made2.SetPlace({50, 0});
    made3.SetPlace({0, 40});
    TControl* const order[] = {&made3, &made1, &made2};
    form.SetTabOrder(order);
    form.Show();
    ASSERT_TRUE(Activate(Handle(&form)));
    EXPECT_EQ(GetFocus(), Handle(&made3));
    for (const TControl* next : {order[1], order[2], order[0]}) {
        Tap(VK_TAB);
        EXPECT_EQ(GetFocus(), Handle(next));
    }
}

// The windows' order, which screen readers follow, is the reading order; Tab and Shift+Tab keep
// the tab order, past a disabled control, and wrap.
TEST(TabOrderTest, ReadingOrderLeavesTabAlone)
{
    TForm form({200, 100});
    TEdit& made1 = form.Add<TEdit>();
    TButton& made2 = form.Add<TButton>();
    TEdit& made3 = form.Add<TEdit>();
    TEdit& made4 = form.Add<TEdit>();
    made2.SetPlace({50, 0});
    made3.SetPlace({0, 40});
    made4.SetPlace({50, 40});
    TControl* const tabOrder[] = {&made1, &made2, &made3, &made4};
    TControl* const readingOrder[] = {&made4, &made2, &made1, &made3};
    form.SetTabOrder(tabOrder);
    form.SetReadingOrder(readingOrder);
    form.Show();
    ASSERT_TRUE(Activate(Handle(&form)));
    std::vector<HWND> windows;
    for (HWND child = GetWindow(Handle(&form), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT))
        windows.push_back(child);
    EXPECT_EQ(windows,
              (std::vector<HWND>{Handle(&made4), Handle(&made2), Handle(&made1), Handle(&made3)}));
    made3.SetEnabled(false);
    EXPECT_EQ(GetFocus(), Handle(&made1));
    for (const TControl* next : {tabOrder[1], tabOrder[3], tabOrder[0], tabOrder[1]}) {
        Tap(VK_TAB);
        EXPECT_EQ(GetFocus(), Handle(next));
    }
    for (const TControl* previous : {tabOrder[0], tabOrder[3], tabOrder[1]}) {
        Tap(VK_TAB, {VK_SHIFT});
        EXPECT_EQ(GetFocus(), Handle(previous));
    }
}
