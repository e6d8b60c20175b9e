// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"
#include "controls.h"
#include "form.h"
#include "win32_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The class whose windows the system is made to refuse, as a hook on window creation may.
const wchar_t* refused = nullptr;

BOOL CALLBACK WriteText(HWND child, LPARAM)
{
    std::fprintf(stderr, "%s\n", Utf8(WindowText(child)).c_str());
    return TRUE;
}

// Refuses the windows of the class; the message box that the program then shows is written to
// the standard error, and closed as its OK button closes it.
LRESULT CALLBACK OnWindow(int code, WPARAM wParam, LPARAM lParam)
{
    const HWND window = reinterpret_cast<HWND>(wParam);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (code == HCBT_CREATEWND && refused && !lstrcmpiW(name, refused))
        return 1;
    if (code == HCBT_ACTIVATE && !lstrcmpW(name, L"#32770")) {
        EnumChildWindows(window, WriteText, 0);
        std::fflush(stderr);
        PostMessageW(window, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void Register(const wchar_t* name)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

} // namespace

// A window class taken already, or a window the system refuses, ends the program with exit code
// 2 and one line that says which; in a process of its own, as the program is.
struct RefusalCase {
    const char* Name;
    const wchar_t* Taken;   // a class of the program's registered before it
    const wchar_t* Refused; // a class whose windows are refused
    const char* Said;
};

class WindowFailureTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(WindowFailureTest, EndsWithExitCode2AndSaysWhy)
{
    const RefusalCase& c = GetParam();
    EXPECT_EXIT(
        {
            if (c.Taken)
                Register(c.Taken);
            refused = c.Refused;
            SetWindowsHookExW(WH_CBT, OnWindow, nullptr, GetCurrentThreadId());
            TForm form({200, 100});
            form.Add<TEdit>();
            form.Add<TImage>();
            form.Add<TGauge>();
            std::fprintf(stderr, "the window opened\n");
            std::exit(0);
        },
        testing::ExitedWithCode(NoDisplayExitCode), c.Said);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, WindowFailureTest,
    testing::Values(
        RefusalCase{"FormClassTaken", L"GatedrillForm", nullptr,
                    "Не удалось открыть окно: система не зарегистрировала класс окон "
                    "GatedrillForm .ошибка 1410.\\."},
        RefusalCase{"PictureClassTaken", L"GatedrillPicture", nullptr,
                    "Не удалось открыть окно: система не зарегистрировала класс окон "
                    "GatedrillPicture .ошибка 1410.\\."},
        RefusalCase{"FormRefused", nullptr, L"GatedrillForm",
                    "Не удалось открыть окно: система не создала окно класса GatedrillForm "
                    ".ошибка \\d+.\\."},
        RefusalCase{"EditRefused", nullptr, L"Edit",
                    "Не удалось открыть окно: система не создала окно класса EDIT "
                    ".ошибка \\d+.\\."},
        RefusalCase{"GaugeRefused", nullptr, L"GatedrillGauge",
                    "Не удалось открыть окно: система не создала окно класса GatedrillGauge "
                    ".ошибка \\d+.\\."}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.Name; });
