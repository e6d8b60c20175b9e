// SPDX-License-Identifier: GPL-3.0-or-later
// The program started as a bare desktop may start it: without a session bus, and with the
// runtime folder unset, missing or open to all; with an accessibility bus address on the X
// screen that makes libdbus run a command; and with font folders that fontconfig has no cache
// of, or that a link leads round in a circle. Watched by strace, it runs no other program and
// makes no file or folder anywhere, and it still shows its window and leaves with exit code 0.
// With an accessibility bus named on the X screen or in the environment that it cannot or must
// not join (one that never answers, one that another user runs for anyone to join, one whose
// rules turn away what it should deliver), the X server serves its other clients meanwhile, and
// the program runs as if there were no bus.

#include "required_variable.h"
#include "wayland_driver.h"

#include <gtest/gtest.h>
// After gtest, whose names Xlib's macros would otherwise take.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

enum class RuntimeDir { Private, Unset, Missing, OpenToAll };

// The person's own font folder, ~/.fonts, with a font in it that fontconfig has no cache of; with
// a link in it that leads round in a circle, or a FIFO beside the font; or ~/.fonts a link to
// /usr, which the system's font folders lie in.
enum class FontFolder { Absent, WithoutCache, WithALoop, WithAFifo, LinkedToUsr };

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
    // Where set, FONTCONFIG_FILE names this; FIFO stands for a FIFO in the test's folder.
    std::string FontconfigFile = {};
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
        if (GetParam().Fonts == FontFolder::LinkedToUsr)
            fs::create_directory_symlink("/usr", base / "home/.fonts");
        else if (GetParam().Fonts != FontFolder::Absent) {
            fs::create_directories(base / "home/.fonts/sub");
            fs::copy_file(fontFile, base / "home/.fonts/Own.ttf");
        }
        if (GetParam().Fonts == FontFolder::WithAFifo) {
            ASSERT_EQ(mkfifo((base / "home/.fonts/a.ttf").c_str(), 0644), 0);
        }
        if (GetParam().FontconfigFile == "FIFO") {
            ASSERT_EQ(mkfifo((base / "fonts.conf").c_str(), 0644), 0);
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
        if (const std::string& file = GetParam().FontconfigFile; !file.empty())
            environment.push_back("FONTCONFIG_FILE=" +
                                  (file == "FIFO" ? (base / "fonts.conf").string() : file));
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

    std::vector<std::string> programs, made, throughTheLink;
    bool extraFontRead = false, ownFontRead = false, fifoOpened = false;
    const auto names = [](const std::string& line, const fs::path& path) {
        return line.find(path.string()) != std::string::npos;
    };
    for (const std::string& line : Trace()) {
        extraFontRead = extraFontRead || names(line, base / "extra/Extra.ttf");
        ownFontRead = ownFontRead || names(line, base / "home/.fonts/Own.ttf");
        fifoOpened = fifoOpened || names(line, base / "home/.fonts/a.ttf");
        if (GetParam().Fonts == FontFolder::LinkedToUsr && names(line, base / "home/.fonts/"))
            throughTheLink.push_back(line);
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
    const bool ownFont =
        GetParam().Fonts != FontFolder::Absent && GetParam().Fonts != FontFolder::LinkedToUsr;
    EXPECT_EQ(ownFontRead, ownFont) << "the font in the person's own folder";
    EXPECT_FALSE(fifoOpened) << "a FIFO among the person's fonts was opened";
    EXPECT_TRUE(throughTheLink.empty())
        << throughTheLink.size() << " files read through the link, the first "
        << (throughTheLink.empty() ? "" : throughTheLink.front());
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
// when run as root, and into the person's own otherwise. A FIFO or a device that it opens as a
// font or as its configuration holds it for ever; a folder that it scans whole, at every start.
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
        Case{.Name = "AddedInConfD", .Runtime = RuntimeDir::Private, .FolderInConfD = true},
        Case{.Name = "WithAFifo", .Runtime = RuntimeDir::Private, .Fonts = FontFolder::WithAFifo},
        Case{.Name = "LinkedToUsr",
             .Runtime = RuntimeDir::Private,
             .Fonts = FontFolder::LinkedToUsr},
        Case{.Name = "FontconfigFileADevice",
             .Runtime = RuntimeDir::Private,
             .FontconfigFile = "/dev/zero"},
        Case{.Name = "FontconfigFileAFifo",
             .Runtime = RuntimeDir::Private,
             .FontconfigFile = "FIFO"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });

// What the bus named for the program is.
enum class Bus {
    // A socket of the program's own user that takes connections and never answers.
    Silent,
    // A bus that another user runs and lets anyone join, on a path or on an abstract socket.
    OtherUsers,
    OtherUsersAbstract,
    // The program's own user's bus, whose rules turn away the replies it should deliver.
    Refusing,
};

struct BusCase {
    const char* Name;
    Bus Kind;
    // Where set, the address is given in AT_SPI_BUS_ADDRESS, as a person may give it, rather
    // than on the X screen.
    bool InEnvironment = false;
    bool SessionBus = false;
    friend void PrintTo(const BusCase& c, std::ostream* out) { *out << c.Name; }
};

std::string Text(const fs::path& path)
{
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Whether the X server answers a request of another client's within the time, as it does unless
// one client holds it for itself.
bool ServerAnswers(xcb_connection_t* x, std::chrono::milliseconds within)
{
    const xcb_get_input_focus_cookie_t request = xcb_get_input_focus(x);
    xcb_flush(x);
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (true) {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (xcb_poll_for_reply(x, request.sequence, &reply, &error)) {
            free(reply);
            free(error);
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        pollfd connection{xcb_get_file_descriptor(x), POLLIN, 0};
        if (left <= 0 || (poll(&connection, 1, static_cast<int>(left)) < 0 && errno != EINTR))
            return false;
    }
}

class UnjoinableBus : public testing::TestWithParam<BusCase> {
protected:
    // Starts the bus, a dbus-daemon in the folder, as nobody where another user's is asked for;
    // gives its address once it takes connections.
    std::string StartBus()
    {
        const std::string socket = folder.Path() + "/bus";
        if (GetParam().Kind == Bus::Silent) {
            silent = std::make_unique<SilentSocket>(socket);
            return "unix:path=" + socket;
        }
        const bool otherUser = OtherUsers();
        const std::string address =
            (GetParam().Kind == Bus::OtherUsersAbstract ? "unix:abstract=" : "unix:path=") + socket;
        const std::string rules =
            otherUser ? R"(<allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>)"
                      : R"(<deny receive_type="method_return"/>)";
        const std::string configuration = folder.Path() + "/bus.conf";
        std::ofstream(configuration)
            << "<busconfig><type>accessibility</type><listen>" << address
            << "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow user=\"*\"/>"
            << rules << "</policy></busconfig>\n";
        std::vector<std::string> command{"dbus-daemon", "--nofork",
                                         "--config-file=" + configuration};
        if (otherUser)
            command.insert(command.begin(), {"setpriv", "--reuid=nobody", "--regid=nogroup",
                                             "--clear-groups", "--"});
        // What it says of the messages it refuses goes to its log.
        command.insert(command.begin(),
                       {"sh", "-c", R"(exec "$@" 2>"$0")", folder.Path() + "/log"});
        daemon =
            std::make_unique<ChildProcess>(command, std::vector<std::string>{"PATH=/usr/bin:/bin"});
        if (!WaitUntil([&] { return otherUser ? Clients(address) == 1 : fs::exists(socket); }))
            throw std::runtime_error("the bus did not start");
        return address;
    }

    bool OtherUsers() const
    {
        return GetParam().Kind == Bus::OtherUsers || GetParam().Kind == Bus::OtherUsersAbstract;
    }

    // The clients that the bus has, this question's own among them; -1 where it does not answer.
    int Clients(const std::string& address)
    {
        const fs::path names = folder.Path() + "/names";
        ChildProcess asking(
            {"sh", "-c",
             R"(exec dbus-send --bus="$0" --print-reply --dest=org.freedesktop.DBus \
                                /org/freedesktop/DBus org.freedesktop.DBus.ListNames >"$1" 2>/dev/null)",
             address, names.string()},
            {"PATH=/usr/bin:/bin"});
        if (asking.WaitForExit() != 0)
            return -1;
        const std::string listed = Text(names);
        int clients = 0;
        for (std::size_t at = 0; (at = listed.find("string \":", at)) != std::string::npos; ++at)
            ++clients;
        return clients;
    }

    ScratchFolder folder{true};
    std::unique_ptr<SilentSocket> silent;
    std::unique_ptr<ChildProcess> daemon;
};

TEST_P(UnjoinableBus, TheServerServesOthersMeanwhileAndTheProgramRunsWithout)
{
    const std::string program = Required("GATEDRILL_PROGRAM");
    if (OtherUsers() && geteuid() != 0)
        GTEST_SKIP() << "needs root, to run the bus as another user";
    const std::string address = StartBus();
    XvfbServer server;
    if (!GetParam().InEnvironment)
        AnnounceAccessibilityBus(server.Display(), address);
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> other(
        xcb_connect(server.Display().c_str(), nullptr), &xcb_disconnect);
    ASSERT_EQ(xcb_connection_has_error(other.get()), 0);
    XClient x(server.Display());

    ScratchFolder runtime(false);
    const fs::path said = fs::path(runtime.Path()) / "said";
    std::vector<std::string> command{"sh", "-c", R"(exec "$@" 2>"$0")", said.string()};
    if (GetParam().SessionBus)
        command.insert(command.end(), {"dbus-run-session", "--"});
    command.push_back(program);
    std::vector<std::string> environment{"DISPLAY=" + server.Display(), "LANG=C.UTF-8",
                                         "XDG_RUNTIME_DIR=" + runtime.Path(),
                                         "HOME=" + runtime.Path(), "PATH=/usr/bin:/bin"};
    if (GetParam().InEnvironment)
        environment.push_back("AT_SPI_BUS_ADDRESS=" + address);
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = std::getenv(name))
            environment.push_back(std::string(name) + "=" + value);
    ChildProcess started({"sh", "-c", R"(exec "$1" 2>"$0")", said.string(), program}, environment);

    // Until the window shows, the server answers another client as it answers this one.
    bool served = true;
    XWindowId window = 0;
    WaitUntil(
        [&] {
            served = ServerAnswers(other.get(), 5s);
            return !served || !started.Running() || (window = x.FindTitledWindow()) != 0;
        },
        60s);
    ASSERT_TRUE(served) << "the X server served the program alone";
    ASSERT_NE(window, 0u) << "no window; it said: " << Text(said);
    if (OtherUsers()) {
        EXPECT_EQ(Clients(address), 1) << "the program joined another user's bus";
    }
    x.RequestClose(window);
    EXPECT_EQ(started.WaitForExit(), 0) << Text(said);
}

INSTANTIATE_TEST_SUITE_P(
    AccessibilityBus, UnjoinableBus,
    testing::Values(BusCase{"SilentOnXScreen", Bus::Silent},
                    BusCase{"SilentOnXScreenWithSessionBus", Bus::Silent, false, true},
                    BusCase{"OtherUsersOnXScreen", Bus::OtherUsers},
                    BusCase{"OtherUsersOnXScreenWithSessionBus", Bus::OtherUsers, false, true},
                    BusCase{"OtherUsersAbstractOnXScreen", Bus::OtherUsersAbstract},
                    BusCase{"RefusingOnXScreen", Bus::Refusing},
                    BusCase{"RefusingInEnvironment", Bus::Refusing, true}),
    [](const testing::TestParamInfo<BusCase>& info) { return std::string(info.param.Name); });

} // namespace
