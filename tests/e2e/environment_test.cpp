// SPDX-License-Identifier: GPL-3.0-or-later
// The program started as a bare desktop may start it: without a session bus, and with the
// runtime folder unset, missing or open to all; with an accessibility bus address on the X
// screen that makes libdbus run a command; and with font folders that fontconfig has no cache
// of, or that a link leads round in a circle. Watched by strace, it runs no other program and
// makes no file or folder anywhere, and it still shows its window and leaves with exit code 0.

#include "required_variable.h"
#include "x11_driver.h"

#include <gtest/gtest.h>
// After gtest, whose names Xlib's macros would otherwise take.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

enum class RuntimeDir { Private, Unset, Missing, OpenToAll };

// The person's own font folder, ~/.fonts, with a font in it that fontconfig has no cache of.
enum class FontFolder { Absent, WithoutCache, WithALoop };

struct Case {
    const char* Name;
    RuntimeDir Runtime;
    // Where set, the program runs in a D-Bus session of its own.
    bool SessionBus = false;
    // Where set, the X screen names this as the accessibility bus; MARKER stands for a file in
    // the test's folder.
    std::string XScreenAddress = {};
    FontFolder Fonts = FontFolder::Absent;
    // Where set, the program runs as nobody, as a person would, whose caches fontconfig writes
    // in their home folder rather than the system's (it needs root).
    bool AsNobody = false;
    // Where set, a file in the system's conf.d adds a font folder that fontconfig has no cache
    // of, in a mount namespace of the program's own (it needs root).
    bool FolderInConfD = false;
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.Name; }
};

// What anyone on the X server can write on its root window, as a desktop announces the
// accessibility bus there; the server keeps it after the writer has gone (Xvfb -noreset).
void AnnounceAccessibilityBus(const std::string& display, const std::string& address)
{
    ::Display* x = XOpenDisplay(display.c_str());
    ASSERT_TRUE(x);
    XChangeProperty(x, DefaultRootWindow(x), XInternAtom(x, "AT_SPI_BUS", False), XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(address.data()),
                    static_cast<int>(address.size()));
    XCloseDisplay(x);
}

// Every path under a folder, links not followed.
std::vector<std::string> Listing(const fs::path& folder)
{
    std::vector<std::string> paths;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

const char* const fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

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
        if (GetParam().Fonts != FontFolder::Absent) {
            fs::create_directories(base / "home/.fonts/sub");
            fs::copy_file(fontFile, base / "home/.fonts/Own.ttf");
        }
        if (GetParam().Fonts == FontFolder::WithALoop)
            fs::create_directory_symlink("..", base / "home/.fonts/sub/up");
        if (GetParam().FolderInConfD) {
            fs::create_directory(base / "conf.d");
            fs::create_directory(base / "extra");
            fs::copy_file(fontFile, base / "extra/Extra.ttf");
            std::ofstream(base / "conf.d/09-extra.conf")
                << "<fontconfig><dir>" << (base / "extra").string() << "</dir></fontconfig>\n";
        }
        if (GetParam().AsNobody) {
            const passwd* nobody = getpwnam("nobody");
            ASSERT_TRUE(nobody);
            chmod(base.c_str(), 0755);
            for (const char* folder : {"home", "tmp", "run"})
                for (const std::string& path : Listing(base / folder))
                    lchown(path.c_str(), nobody->pw_uid, nobody->pw_gid);
            for (const char* folder : {"home", "tmp", "run"})
                chown((base / folder).c_str(), nobody->pw_uid, nobody->pw_gid);
        }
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
    std::string program = Required("GATEDRILL_PROGRAM");
    if ((GetParam().AsNobody || GetParam().FolderInConfD) && geteuid() != 0)
        GTEST_SKIP() << "needs root";
    // The build may lie where nobody may not go (root's home), so nobody runs a copy.
    if (GetParam().AsNobody) {
        const fs::path copy = base / "gatedrill";
        fs::copy_file(program, copy);
        program = copy.string();
    }
    const fs::path marker = base / "marker";
    const std::vector<std::string> home = Listing(base / "home");
    {
        XvfbServer server;
        XClient x(server.Display());
        std::string address = GetParam().XScreenAddress;
        if (const std::size_t at = address.find("MARKER"); at != std::string::npos)
            address.replace(at, 6, marker.string());
        if (!address.empty())
            AnnounceAccessibilityBus(server.Display(), address);
        // The bus daemon is started outside the trace.
        std::vector<std::string> command;
        if (GetParam().SessionBus)
            command = {"dbus-run-session", "--"};
        if (GetParam().FolderInConfD)
            command = {"unshare",
                       "-m",
                       "sh",
                       "-c",
                       R"(mount --bind "$0" /etc/fonts/conf.d && exec "$@")",
                       (base / "conf.d").string()};
        command.insert(command.end(), {"strace", "-f", "-qq", "-o", (base / "trace").string()});
        if (GetParam().AsNobody)
            command.insert(command.end(), {"-u", "nobody"});
        command.insert(command.end(),
                       {"-e", "trace=execve,execveat,mkdir,mkdirat,creat,open,openat", program});
        ChildProcess traced(command, Environment(server.Display()));
        XWindowId window = 0;
        ASSERT_TRUE(WaitUntil([&] { return (window = x.FindTitledWindow()) != 0; })) << "no window";
        x.RequestClose(window);
        ASSERT_EQ(traced.WaitForExit(), 0);
    }

    std::vector<std::string> programs, made;
    bool extraFontRead = false;
    for (const std::string& line : Trace()) {
        extraFontRead =
            extraFontRead || line.find((base / "extra/Extra.ttf").string()) != std::string::npos;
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
    EXPECT_EQ(Listing(base / "home"), home);
    EXPECT_TRUE(fs::is_empty(base / "tmp"));
    EXPECT_TRUE(fs::is_empty(base / "open"));
    EXPECT_FALSE(fs::exists(base / "missing"));
    EXPECT_FALSE(fs::exists(marker)) << "a command named on the X screen ran";
    EXPECT_EQ(extraFontRead, GetParam().FolderInConfD) << "the font folder added in conf.d";
}

INSTANTIATE_TEST_SUITE_P(WithoutSessionBus, BareDesktop,
                         testing::Values(Case{"PrivateRuntimeFolder", RuntimeDir::Private},
                                         Case{"RuntimeFolderUnset", RuntimeDir::Unset},
                                         Case{"RuntimeFolderMissing", RuntimeDir::Missing},
                                         Case{"RuntimeFolderOpenToAll", RuntimeDir::OpenToAll}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.Name);
                         });

// "unixexec:" has libdbus start the program it names: here a shell that writes the marker.
const std::string commandAddress =
    "unixexec:path=/bin/sh,argv0=sh,argv1=-c,argv2=id%20%3e%20MARKER";

INSTANTIATE_TEST_SUITE_P(
    ForeignAccessibilityBusOnXScreen, BareDesktop,
    testing::Values(Case{"WithoutSessionBus", RuntimeDir::Private, false, commandAddress},
                    Case{"WithSessionBus", RuntimeDir::Private, true, commandAddress},
                    Case{"AfterARealOneWithSessionBus", RuntimeDir::Private, true,
                         "unix:path=/tmp/none;" + commandAddress}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });

// Fontconfig writes the cache of a font folder it has none of into the system's cache folder
// when run as root, and into the person's own otherwise.
INSTANTIATE_TEST_SUITE_P(
    FontFolders, BareDesktop,
    testing::Values(
        Case{.Name = "WithoutCache",
             .Runtime = RuntimeDir::Private,
             .Fonts = FontFolder::WithoutCache},
        Case{.Name = "WithALoop", .Runtime = RuntimeDir::Private, .Fonts = FontFolder::WithALoop},
        Case{.Name = "WithoutCacheAsNobody",
             .Runtime = RuntimeDir::Private,
             .Fonts = FontFolder::WithoutCache,
             .AsNobody = true},
        Case{.Name = "WithALoopAsNobody",
             .Runtime = RuntimeDir::Private,
             .Fonts = FontFolder::WithALoop,
             .AsNobody = true},
        Case{.Name = "AddedInConfD", .Runtime = RuntimeDir::Private, .FolderInConfD = true}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });

} // namespace
