// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the in-process Win32 tests: the application object as the programs make it, the
// annotations recorded, and the tests of another resolution run where the system has it.
#include "annotations.h"
#include "application.h"
#include "win32_fonts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Wine reads the screen's resolution from the registry as each process starts: the tests run in
// a child started while it is the one asked for (GATEDRILL_TEST_DPI), and it is put back after.
int RunAtDpi(DWORD dpi)
{
    HKEY desktop = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                    KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &desktop, nullptr);
    DWORD previous = 0;
    DWORD size = sizeof previous;
    const bool had = RegQueryValueExW(desktop, L"LogPixels", nullptr, nullptr,
                                      reinterpret_cast<BYTE*>(&previous), &size) == ERROR_SUCCESS;
    RegSetValueExW(desktop, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                   sizeof dpi);
    SetEnvironmentVariableW(L"GATEDRILL_TEST_DPI_SET", L"1");
    std::wstring commandLine = GetCommandLineW();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION child{};
    DWORD status = 1;
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &child)) {
        WaitForSingleObject(child.hProcess, INFINITE);
        GetExitCodeProcess(child.hProcess, &status);
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
    }
    if (had)
        RegSetValueExW(desktop, L"LogPixels", 0, REG_DWORD,
                       reinterpret_cast<const BYTE*>(&previous), sizeof previous);
    else
        RegDeleteValueW(desktop, L"LogPixels");
    RegCloseKey(desktop);
    return static_cast<int>(status);
}

} // namespace

int main(int argc, char** argv)
{
    if (const char* dpi = std::getenv("GATEDRILL_TEST_DPI");
        dpi && !std::getenv("GATEDRILL_TEST_DPI_SET"))
        return RunAtDpi(std::strtoul(dpi, nullptr, 10));
    TApplication application("gatedrill-test");
    application.UseLanguage(Language::Russian);
    application.UseFont({.Face = "MS Sans Serif", .PixelSize = 11});
    RecordAnnotations();
    testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    // A filter that matches no test is a name mistyped, not a pass.
    return failed || testing::UnitTest::GetInstance()->test_to_run_count() == 0;
}
