// SPDX-License-Identifier: GPL-3.0-or-later
// The program where its display fails it, beside a working X display: a platform asked for by
// name that cannot start, and a Wayland compositor that takes the connection and never answers.
// Where no window can be opened, the program says why in one line of its own and leaves with
// exit code 2; a silent compositor that was not asked for by name is passed over for X. A
// display that goes away under the window, or a connection to it that another client cuts, ends
// the program with the exit code that its manual page gives for it.

#include "required_variable.h"
#include "wayland_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Text(const fs::path& path)
{
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The environment given, and the sanitizers' options of the test's own: a sanitizer build's
// program reads its suppressions from them.
std::vector<std::string> WithSanitizerOptions(std::vector<std::string> environment)
{
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = std::getenv(name))
            environment.push_back(std::string(name) + "=" + value);
    return environment;
}

// The program started on a working X display, with a private runtime folder that holds a
// frozen compositor's socket, "frozen", and what the program writes to its standard error.
class BesideWorkingX : public testing::Test {
protected:
    ChildProcess Start(const std::vector<std::string>& variables)
    {
        std::vector<std::string> environment{"DISPLAY=" + server.Display(), "LANG=C.UTF-8",
                                             "XDG_RUNTIME_DIR=" + runtime.Path(),
                                             "HOME=" + runtime.Path(), "PATH=/usr/bin:/bin"};
        environment.insert(environment.end(), variables.begin(), variables.end());
        return ChildProcess({"sh", "-c", R"(exec "$0" 2>"$1")", program, said.string()},
                            WithSanitizerOptions(environment));
    }

    const std::string program = Required("GATEDRILL_PROGRAM");
    const std::string name = fs::path(program).filename();
    XvfbServer server;
    ScratchFolder runtime{false};
    const fs::path said = fs::path(runtime.Path()) / "said";
    SilentSocket frozen{runtime.Path() + "/frozen"};
};

struct Case {
    const char* Name;
    std::vector<std::string> Variables;
    const char* Reason;
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.Name; }
};

class PlatformAskedFor : public BesideWorkingX, public testing::WithParamInterface<Case> {};

TEST_P(PlatformAskedFor, TheLineNamesWhatFailed)
{
    ChildProcess started = Start(GetParam().Variables);
    EXPECT_EQ(started.WaitForExit(), 2);
    EXPECT_EQ(Text(said), name + ": cannot open its window: " + GetParam().Reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    OnePlatformAlone, PlatformAskedFor,
    testing::Values(
        Case{"OneQtDoesNotHave",
             {"QT_QPA_PLATFORM=garbage"},
             R"(QT_QPA_PLATFORM=garbage: Qt has no platform "garbage")"},
        Case{"WaylandWithNoCompositor",
             {"QT_QPA_PLATFORM=wayland"},
             R"(QT_QPA_PLATFORM=wayland: the Wayland display "wayland-0" does not answer)"},
        Case{"WaylandWithAFrozenCompositor",
             {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=frozen"},
             R"(QT_QPA_PLATFORM=wayland: the Wayland display "frozen" does not answer)"},
        Case{"AFramebufferThatIsNotThere",
             {"QT_QPA_PLATFORM=linuxfb:fb=/dev/none"},
             R"(QT_QPA_PLATFORM=linuxfb:fb=/dev/none: Qt's platform "linuxfb" found no screen)"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });

TEST_F(BesideWorkingX, AFrozenCompositorIsPassedOverForX)
{
    ChildProcess started = Start({"WAYLAND_DISPLAY=frozen"});
    XClient x(server.Display());
    XWindowId window = 0;
    ASSERT_TRUE(WaitUntil([&] { return (window = x.FindTitledWindow()) != 0; }))
        << "no window on X";
    x.RequestClose(window);
    EXPECT_EQ(started.WaitForExit(), 0) << Text(said);
}

// The exit codes that the manual page's EXIT STATUS section gives, each as a tagged paragraph.
bool ManualPageGivesExitCode(int code)
{
    const std::string page = Text(Required("GATEDRILL_MANUAL_PAGE"));
    const std::size_t section = page.find(".SH EXIT STATUS\n");
    if (section == std::string::npos)
        return false;
    const std::string codes = page.substr(section, page.find("\n.SH ", section + 1) - section);
    return codes.find(".TP\n.B " + std::to_string(code) + "\n") != std::string::npos;
}

// How the X display can go away under the window: the server ends, or another client cuts the
// program's connection to it.
enum class XGoesAway { ServerEnds, ConnectionCut };

class XDisplayGoing : public BesideWorkingX, public testing::WithParamInterface<XGoesAway> {};

TEST_P(XDisplayGoing, EndsItWithTheCodeItsManualPageGives)
{
    ChildProcess started = Start({});
    {
        XClient x(server.Display());
        XWindowId window = 0;
        ASSERT_TRUE(WaitUntil([&] { return (window = x.FindTitledWindow()) != 0; })) << "no window";
        if (GetParam() == XGoesAway::ConnectionCut)
            x.KillClientOf(window);
    }
    if (GetParam() == XGoesAway::ServerEnds)
        server.Kill();
    const std::optional<int> code = started.WaitForExit();
    ASSERT_TRUE(code) << "no exit, or a signal";
    EXPECT_NE(*code, 0);
    EXPECT_TRUE(ManualPageGivesExitCode(*code)) << "exit code " << *code;
    EXPECT_NE(Text(said).find("X11 connection broke"), std::string::npos) << Text(said);
}

INSTANTIATE_TEST_SUITE_P(Ways, XDisplayGoing,
                         testing::Values(XGoesAway::ServerEnds, XGoesAway::ConnectionCut),
                         [](const testing::TestParamInfo<XGoesAway>& info) {
                             return info.param == XGoesAway::ServerEnds ? "ServerEnds"
                                                                        : "ConnectionCut";
                         });

TEST(WaylandCompositor, GoingAwayEndsItWithTheCodeItsManualPageGives)
{
    HeadlessSway sway;
    ASSERT_TRUE(sway.Started()) << "sway did not start";
    ScratchFolder runtime(false);
    const std::string program = Required("GATEDRILL_PROGRAM");
    const fs::path said = fs::path(runtime.Path()) / "said";
    ChildProcess started({"sh", "-c", R"(exec "$0" 2>"$1")", program, said.string()},
                         WithSanitizerOptions({"WAYLAND_DISPLAY=" + sway.Socket(),
                                               "XDG_RUNTIME_DIR=" + runtime.Path(), "LANG=C.UTF-8",
                                               "PATH=/usr/bin:/bin"}));
    const std::string window = "[app_id=" + fs::path(program).filename().string() + "] focus";
    ASSERT_TRUE(WaitUntil([&] { return sway.Command(window); })) << "no window";
    sway.Command("exit");
    const std::optional<int> code = started.WaitForExit();
    ASSERT_TRUE(code) << "no exit, or a signal";
    EXPECT_NE(*code, 0);
    EXPECT_TRUE(ManualPageGivesExitCode(*code)) << "exit code " << *code;
    EXPECT_NE(Text(said).find("Wayland connection broke"), std::string::npos) << Text(said);
}

} // namespace
