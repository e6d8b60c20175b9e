// SPDX-License-Identifier: GPL-3.0-or-later
// The program started as a bare desktop may start it: without a session bus, and with the
// runtime folder unset, missing or open to all. Watched by strace, it runs no other program and
// makes no file or folder anywhere, and it still shows its window and leaves with exit code 0.

#include "x11_driver.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

enum class RuntimeDir { Private, Unset, Missing, OpenToAll };

struct Case {
    const char* Name;
    RuntimeDir Runtime;
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.Name; }
};

std::string Required(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        throw std::runtime_error(std::string(name) + " is not set");
    return value;
}

class BareDesktop : public testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        std::string path = "/tmp/gatedrill-env-XXXXXX";
        ASSERT_TRUE(mkdtemp(path.data()));
        base = path;
        fs::create_directory(base / "home");
        fs::create_directory(base / "tmp");
        fs::create_directory(base / "run");
        fs::create_directory(base / "open");
        chmod((base / "run").c_str(), 0700);
        chmod((base / "open").c_str(), 0755);
    }

    void TearDown() override { fs::remove_all(base); }

    std::vector<std::string> Environment(const std::string& display) const
    {
        std::vector<std::string> environment{
            "DISPLAY=" + display, "LANG=C.UTF-8", "HOME=" + (base / "home").string(),
            "TMPDIR=" + (base / "tmp").string(), "PATH=/usr/bin:/bin"};
        if (GetParam().Runtime != RuntimeDir::Unset)
            environment.push_back("XDG_RUNTIME_DIR=" + Runtime());
        for (const char* name : {"LSAN_OPTIONS", "UBSAN_OPTIONS"})
            if (const char* value = std::getenv(name))
                environment.push_back(std::string(name) + "=" + value);
        // LeakSanitizer cannot stop the world of a process that strace already traces.
        const char* asan = std::getenv("ASAN_OPTIONS");
        environment.push_back("ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":detect_leaks=0");
        return environment;
    }

    std::string Runtime() const
    {
        switch (GetParam().Runtime) {
        case RuntimeDir::Private: return (base / "run").string();
        case RuntimeDir::Missing: return (base / "missing").string();
        case RuntimeDir::OpenToAll: return (base / "open").string();
        case RuntimeDir::Unset: break;
        }
        return {};
    }

    // The lines of the trace: the programs run, the folders made and the files opened.
    std::vector<std::string> Trace() const
    {
        std::vector<std::string> lines;
        std::ifstream trace(base / "trace");
        for (std::string line; std::getline(trace, line);)
            lines.push_back(line);
        return lines;
    }

    fs::path base;
};

TEST_P(BareDesktop, RunsNoOtherProgramAndMakesNoFileOrFolder)
{
    const std::string program = Required("GATEDRILL_PROGRAM");
    {
        XvfbServer server;
        XClient x(server.Display());
        ChildProcess traced({"strace", "-f", "-qq", "-o", (base / "trace").string(), "-e",
                             "trace=execve,execveat,mkdir,mkdirat,creat,open,openat", program},
                            Environment(server.Display()));
        XWindowId window = 0;
        ASSERT_TRUE(WaitUntil([&] { return (window = x.FindTitledWindow()) != 0; })) << "no window";
        x.RequestClose(window);
        ASSERT_EQ(traced.WaitForExit(), 0);
    }

    std::vector<std::string> programs, made;
    for (const std::string& line : Trace()) {
        if (line.find("execve") != std::string::npos)
            programs.push_back(line);
        // A call that strace shows split in two, begun and resumed, is not seen here.
        const std::size_t result = line.rfind(") = ");
        const bool succeeded = result != std::string::npos && result + 4 < line.size() &&
                               std::isdigit(static_cast<unsigned char>(line[result + 4]));
        if (succeeded &&
            (line.find("mkdir") != std::string::npos || line.find("creat(") != std::string::npos ||
             line.find("O_CREAT") != std::string::npos))
            made.push_back(line);
    }
    ASSERT_FALSE(programs.empty()) << "strace saw no program start";
    EXPECT_NE(programs.front().find(program), std::string::npos) << programs.front();
    for (std::size_t other = 1; other < programs.size(); ++other)
        ADD_FAILURE() << "ran another program: " << programs[other];
    for (const std::string& line : made)
        ADD_FAILURE() << "made a file or folder: " << line;
    EXPECT_TRUE(fs::is_empty(base / "home"));
    EXPECT_TRUE(fs::is_empty(base / "tmp"));
    EXPECT_TRUE(fs::is_empty(base / "open"));
    EXPECT_FALSE(fs::exists(base / "missing"));
}

INSTANTIATE_TEST_SUITE_P(WithoutSessionBus, BareDesktop,
                         testing::Values(Case{"PrivateRuntimeFolder", RuntimeDir::Private},
                                         Case{"RuntimeFolderUnset", RuntimeDir::Unset},
                                         Case{"RuntimeFolderMissing", RuntimeDir::Missing},
                                         Case{"RuntimeFolderOpenToAll", RuntimeDir::OpenToAll}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
