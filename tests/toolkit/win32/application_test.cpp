// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"
#include "form.h"
#include "win32/native.h"
#include "win32_input.h"
#include "win32_text.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// A point of the close button in the window's title bar, wherever the system draws it.
POINT CloseButton(HWND window)
{
    RECT frame;
    GetWindowRect(window, &frame);
    for (int y = frame.top; y < frame.top + 40; ++y)
        for (int x = frame.right - 1; x > frame.right - 80; --x)
            if (SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE)
                return {x - 3, y + 3};
    return {};
}

} // namespace

// Every way of closing the main window ends the event loop with exit code 0.
struct CloseCase {
    const char* Name;
    void (*Close)(TForm& form);
};

class ApplicationCloseTest : public testing::TestWithParam<CloseCase> {};

TEST_P(ApplicationCloseTest, EndsTheEventLoopWithExitCode0)
{
    TApplication application("gatedrill-test");
    TForm form({100, 50});
    form.Show();
    ASSERT_TRUE(Activate(Handle(&form)));
    GetParam().Close(form);
    EXPECT_EQ(application.Run(), 0);
    EXPECT_FALSE(form.Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ApplicationCloseTest,
    testing::Values(
        CloseCase{"Close", [](TForm& form) { form.Close(); }},
        CloseCase{"AltF4",
                  [](TForm&) {
                      Queue({{VK_F4, {VK_MENU}}});
                  }},
        CloseCase{"SystemMenu",
                  [](TForm& form) { PostMessageW(Handle(&form), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        CloseCase{"TitleBarButton", [](TForm& form) { QueueClick(CloseButton(Handle(&form))); }}),
    [](const testing::TestParamInfo<CloseCase>& info) { return info.param.Name; });

// A quit message that another program posts ends the event loop, but with the program's own
// exit code, 0, not the code it carries.
TEST(Application, EndsWithExitCode0WhateverTheQuitMessageCarries)
{
    for (const bool toTheThread : {false, true}) {
        TApplication application("gatedrill-test");
        TForm form({100, 50});
        form.Show();
        if (toTheThread)
            PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, 7, 0);
        else
            PostMessageW(Handle(&form), WM_QUIT, 7, 0);
        EXPECT_EQ(application.Run(), 0) << (toTheThread ? "to the thread" : "to the window");
    }
}

// A window's destruction posted to the form or to a control, as another program can post it,
// is handled as nothing, by the event loop and by the loops the system runs in its menus: the
// event loop goes on, the window keeps its caption and its control, what is typed is what the
// control holds, and closing the window still ends the event loop.
class PostedDestructionTest : public testing::Test {
protected:
    PostedDestructionTest()
    {
        form.SetCaption("Окно");
        edit.SetPlace({10, 10});
        edit.SetWidth(50);
        form.Show();
    }

    void ExpectNothingDestroyed()
    {
        MSG message;
        EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
        EXPECT_EQ(form.Caption(), "Окно");
        Click(Handle(&edit));
        Type(L"1");
        EXPECT_EQ(edit.Text(), "1");
        form.Close();
        EXPECT_FALSE(form.Visible());
        ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
        EXPECT_EQ(application.Run(), 0);
    }

    TApplication application{"gatedrill-test"};
    TForm form{{200, 100}};
    TEdit& edit = form.Add<TEdit>();
};

struct PostedDestructionCase {
    const char* Name;
    UINT Message;
    bool ToTheControl;
};

class PostedToTheEventLoopTest : public PostedDestructionTest,
                                 public testing::WithParamInterface<PostedDestructionCase> {};

TEST_P(PostedToTheEventLoopTest, DestroysNothing)
{
    ASSERT_TRUE(Activate(Handle(&form)));
    const HWND target = GetParam().ToTheControl ? Handle(&edit) : Handle(&form);
    PostMessageW(target, GetParam().Message, 0, 0);
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, target, GetParam().Message, GetParam().Message, PM_REMOVE));
    HandleMessage(message);
    ExpectNothingDestroyed();
}

INSTANTIATE_TEST_SUITE_P(
    Messages, PostedToTheEventLoopTest,
    testing::Values(PostedDestructionCase{"DestroyToTheForm", WM_DESTROY, false},
                    PostedDestructionCase{"NcDestroyToTheForm", WM_NCDESTROY, false},
                    PostedDestructionCase{"DestroyToTheControl", WM_DESTROY, true},
                    PostedDestructionCase{"NcDestroyToTheControl", WM_NCDESTROY, true}),
    [](const testing::TestParamInfo<PostedDestructionCase>& info) { return info.param.Name; });

namespace {

HWND postedTo[2];
bool postedInAMenu = false;

// On its first tick, inside the menu's loop, both destructions to both windows; on the next,
// the menu closed.
void CALLBACK PostInTheMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (!postedInAMenu) {
        postedInAMenu = IsWindowVisible(FindWindowW(L"#32768", nullptr));
        for (const HWND window : postedTo)
            for (const UINT message : {WM_DESTROY, WM_NCDESTROY})
                PostMessageW(window, message, 0, 0);
        return;
    }
    KillTimer(nullptr, timer);
    EndMenu();
}

} // namespace

// Keys that open a menu: the edit box's context menu, the window's system menu.
class PostedInAMenuTest : public PostedDestructionTest,
                          public testing::WithParamInterface<Stroke> {};

TEST_P(PostedInAMenuTest, DestroysNothing)
{
    ASSERT_TRUE(Activate(Handle(&form)));
    ASSERT_EQ(GetFocus(), Handle(&edit));
    postedTo[0] = Handle(&edit);
    postedTo[1] = Handle(&form);
    postedInAMenu = false;
    SetTimer(nullptr, 0, 50, PostInTheMenu);
    Tap({GetParam()});
    ASSERT_TRUE(postedInAMenu);
    ExpectNothingDestroyed();
}

INSTANTIATE_TEST_SUITE_P(Menus, PostedInAMenuTest,
                         testing::Values(Stroke{VK_F10, {VK_SHIFT}}, Stroke{VK_SPACE, {VK_MENU}}),
                         [](const testing::TestParamInfo<Stroke>& info) {
                             return info.param.Key == VK_F10 ? "ContextMenu" : "SystemMenu";
                         });

// What the manifest asks of the system, as the system gives it to the running program: buttons,
// edit boxes and labels of the common controls' version 6 (side by side with the older ones,
// which Windows gives a program without the manifest), and the screen's own resolution.
TEST(Manifest, GivesTheControlsOfVersion6AndTheScreensResolution)
{
    TForm form({100, 50});
    const TButton& button = form.Add<TButton>();
    HMODULE owner = nullptr;
    ASSERT_TRUE(GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(GetClassLongPtrW(Handle(&button), GCLP_WNDPROC)), &owner));
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(owner, path.data(), MAX_PATH));
    CharLowerW(path.data());
    EXPECT_NE(path.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6.0."),
              std::wstring::npos)
        << Utf8(path);
    EXPECT_TRUE(IsProcessDPIAware());
}

// The programs' version information is their own, one for each variant, and is checked in the
// exes themselves (tests/win32/version_info_check.py).
TEST(Resources, HoldTheIcon)
{
    const HICON icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, 48, 48, 0));
    ASSERT_TRUE(icon);
    ICONINFO parts{};
    ASSERT_TRUE(GetIconInfo(icon, &parts));
    BITMAP colour{};
    GetObjectW(parts.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, 48);
    DeleteObject(parts.hbmColor);
    DeleteObject(parts.hbmMask);
    DestroyIcon(icon);
}

TEST(Application, SpeaksTheLanguageAskedFor)
{
    EXPECT_EQ(GetThreadUILanguage(), MAKELANGID(LANG_RUSSIAN, SUBLANG_RUSSIAN_RUSSIA));
}
