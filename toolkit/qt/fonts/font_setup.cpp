// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts/font_setup.h"

#include "fonts/system_font_folders.h"

#include <QString>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The system's font folders, as /etc/fonts/fonts.conf names them.
const std::vector<std::string> SystemFontFolders{"/usr/share/fonts", "/usr/local/share/fonts"};

// The cache folders, as fonts.conf names them. Fontconfig writes the cache of a font folder it
// finds none of into the first cache folder it may write to, making that folder or opening up
// its permissions if need be (as root, /var/cache/fontconfig), and nothing in a configuration
// turns that off. /dev/null comes first: anyone may write to it, so fontconfig picks it, and as
// it is no folder, the cache goes nowhere. The caches that the system and the person keep are
// still read from the folders after it. Nor does fontconfig look over its folders again while
// the program runs: a library that asks it to bring itself up to date would have it read the
// system's configuration afresh.
constexpr char OwnCaches[] = R"(  <cachedir>/dev/null</cachedir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
  <config><rescan><int>0</int></rescan></config>
)";

// What the system's rules come to for faces asked for by name: the other spellings of the
// generic names, the generic names' preferred faces, smoothing with slight hinting and the
// default LCD filter, and no bitmap faces.
constexpr char Rules[] = R"(  <selectfont>
    <rejectfont><glob>*.dpkg-tmp</glob><glob>*.dpkg-new</glob></rejectfont>
    <rejectfont><pattern><patelt name="scalable"><bool>false</bool></patelt></pattern></rejectfont>
  </selectfont>
  <match target="pattern">
    <test qual="any" name="family"><string>mono</string></test>
    <edit name="family" mode="assign" binding="same"><string>monospace</string></edit>
  </match>
  <match target="pattern">
    <test qual="any" name="family"><string>sans serif</string></test>
    <edit name="family" mode="assign" binding="same"><string>sans-serif</string></edit>
  </match>
  <match target="pattern">
    <test qual="any" name="family"><string>sans</string></test>
    <edit name="family" mode="assign" binding="same"><string>sans-serif</string></edit>
  </match>
  <match target="pattern">
    <edit name="hintstyle" mode="append"><const>hintslight</const></edit>
    <edit name="antialias" mode="append"><bool>true</bool></edit>
    <edit name="lcdfilter" mode="append"><const>lcddefault</const></edit>
  </match>
  <alias><family>DejaVu Serif</family><default><family>serif</family></default></alias>
  <alias><family>DejaVu Sans</family><default><family>sans-serif</family></default></alias>
  <alias><family>DejaVu Sans Mono</family><default><family>monospace</family></default></alias>
  <match target="pattern">
    <test qual="all" name="family" compare="not_eq"><string>sans-serif</string></test>
    <test qual="all" name="family" compare="not_eq"><string>serif</string></test>
    <test qual="all" name="family" compare="not_eq"><string>monospace</string></test>
    <edit name="family" mode="append_last"><string>sans-serif</string></edit>
  </match>
  <alias><family>serif</family><prefer>
    <family>Noto Serif</family><family>DejaVu Serif</family><family>Times New Roman</family>
    <family>Thorndale AMT</family><family>Luxi Serif</family><family>Nimbus Roman No9 L</family>
    <family>Nimbus Roman</family><family>Times</family>
  </prefer></alias>
  <alias><family>sans-serif</family><prefer>
    <family>Noto Sans</family><family>DejaVu Sans</family><family>Verdana</family>
    <family>Arial</family><family>Albany AMT</family><family>Luxi Sans</family>
    <family>Nimbus Sans L</family><family>Nimbus Sans</family><family>Helvetica</family>
    <family>Lucida Sans Unicode</family><family>BPG Glaho International</family>
    <family>Tahoma</family>
  </prefer></alias>
  <alias><family>monospace</family><prefer>
    <family>Noto Sans Mono</family><family>DejaVu Sans Mono</family><family>Inconsolata</family>
    <family>Andale Mono</family><family>Courier New</family><family>Cumberland AMT</family>
    <family>Luxi Mono</family><family>Nimbus Mono L</family><family>Nimbus Mono</family>
    <family>Nimbus Mono PS</family><family>Courier</family>
  </prefer></alias>
</fontconfig>
)";

// A path as fontconfig spells the folders it is given: whole, with no "." or ".." and no slash
// at the end. Spelled by fontconfig itself, whose code is mapped anyway, where std::filesystem
// mapped some 64 KiB more of the C++ library at every start.
std::string FontconfigSpelling(const std::string& path)
{
    FcChar8* canonical = FcStrCopyFilename(reinterpret_cast<const FcChar8*>(path.c_str()));
    std::string spelled = canonical ? reinterpret_cast<const char*>(canonical) : path;
    FcStrFree(canonical);
    if (spelled.size() > 1 && spelled.back() == '/')
        spelled.pop_back();
    return spelled;
}

struct OwnFontFolder {
    // As fonts.conf names it.
    const char* Element;
    // As fontconfig finds it; empty where it finds none.
    std::string Path;
};

// The person's own font folders.
std::vector<OwnFontFolder> OwnFontFolders()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::vector<OwnFontFolder> folders{{"  <dir prefix=\"xdg\">fonts</dir>\n", {}},
                                       {"  <dir>~/.fonts</dir>\n", {}}};
    if (dataHome && *dataHome)
        folders[0].Path = FontconfigSpelling(std::string(dataHome) + "/fonts");
    else if (home && *home)
        folders[0].Path = FontconfigSpelling(std::string(home) + "/.local/share/fonts");
    if (home && *home)
        folders[1].Path = FontconfigSpelling(std::string(home) + "/.fonts");
    return folders;
}

// A path as a glob of fontconfig's that matches it, in XML. A glob has no escape for its own
// "*" and "?", which then match a little more. What XML cannot hold, control characters and
// bytes of no UTF-8 character, is matched by a "?" for each byte.
std::string PathGlob(const std::string& path)
{
    const QByteArray bytes = QByteArray::fromStdString(path);
    const bool utf8 = QString::fromUtf8(bytes).toUtf8() == bytes;
    std::string glob;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || (byte >= 0x80 && !utf8))
            glob += '?';
        else if (c == '&')
            glob += "&amp;";
        else if (c == '<')
            glob += "&lt;";
        else if (c == '>')
            glob += "&gt;";
        else
            glob += c;
    }
    return glob;
}

} // namespace

FontFolderWalk OwnFontFolderWalk()
{
    std::vector<std::string> paths;
    for (const OwnFontFolder& folder : OwnFontFolders())
        if (!folder.Path.empty())
            paths.push_back(folder.Path);
    return WalkFontFolders(paths, SystemFontFolders);
}

std::string OwnFontconfigConfiguration(const std::string& confDFolder, const FontFolderWalk& walk)
{
    const auto turnedAway = [&walk](const std::string& path) {
        return std::find(walk.ReachedAgain.begin(), walk.ReachedAgain.end(), path) !=
                   walk.ReachedAgain.end() ||
               std::any_of(walk.HeldBack.begin(), walk.HeldBack.end(),
                           [&path](const auto& folder) { return folder.Folder == path; });
    };
    // In the order of the system's configuration, which reads conf.d last: of two faces that
    // match alike, the first found is taken.
    std::string configuration = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
    for (const std::string& folder : SystemFontFolders)
        configuration += "  <dir>" + folder + "</dir>\n";
    // Fontconfig scans the folders it is given whatever a glob says.
    for (const OwnFontFolder& folder : OwnFontFolders())
        if (folder.Path.empty() || !turnedAway(folder.Path))
            configuration += folder.Element;
    configuration += OwnCaches;
    configuration += SystemFontFolderElements(confDFolder);
    // Fontconfig turns away the folders that a glob matches before it enters them.
    std::vector<std::string> globbed = walk.ReachedAgain;
    for (const FontFolderWalk::HeldBackFolder& folder : walk.HeldBack)
        globbed.push_back(folder.Folder);
    if (!globbed.empty()) {
        configuration += "  <selectfont><rejectfont>";
        for (const std::string& path : globbed)
            configuration += "<glob>" + PathGlob(path) + "</glob>";
        configuration += "</rejectfont></selectfont>\n";
    }
    return configuration + Rules;
}

bool UserChoseFontconfigSetup(const std::function<const char*(const char*)>& getEnvironment,
                              const std::function<bool(const std::string&)>& exists)
{
    for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"})
        if (getEnvironment(variable))
            return true;
    if (exists("/etc/fonts/local.conf"))
        return true;
    const char* configHome = getEnvironment("XDG_CONFIG_HOME");
    if (configHome && *configHome && exists(std::string(configHome) + "/fontconfig"))
        return true;
    const char* home = getEnvironment("HOME");
    if (!home || !*home)
        return false;
    const std::string homeFolder(home);
    for (const char* path : {"/.config/fontconfig", "/.fonts.conf", "/.fonts.conf.d"})
        if (exists(homeFolder + path))
            return true;
    return false;
}

bool FontconfigFileUnreadable(const std::function<const char*(const char*)>& getEnvironment)
{
    const char* named = getEnvironment("FONTCONFIG_FILE");
    if (!named || !*named)
        return false;
    const std::string name(named);
    const char* home = getEnvironment("HOME");
    std::vector<std::string> candidates;
    if (name.starts_with("~/"))
        candidates.push_back(std::string(home ? home : "") + name.substr(1));
    else if (name.front() == '/')
        candidates.push_back(name);
    else {
        const char* path = getEnvironment("FONTCONFIG_PATH");
        for (std::string_view folders = path ? path : ""; !folders.empty();) {
            const std::size_t colon = folders.find(':');
            candidates.push_back(std::string(folders.substr(0, colon)) + '/' + name);
            folders = colon == std::string_view::npos ? "" : folders.substr(colon + 1);
        }
        candidates.push_back("/etc/fonts/" + name);
    }
    // The first that is there is the one fontconfig reads.
    struct stat file {};
    for (const std::string& candidate : candidates)
        if (stat(candidate.c_str(), &file) == 0)
            return !S_ISREG(file.st_mode) && !S_ISDIR(file.st_mode);
    return false;
}

FcConfig* OwnFontconfig(const std::string& confDFolder)
{
    const FontFolderWalk walk = OwnFontFolderWalk();
    const std::string configuration = OwnFontconfigConfiguration(confDFolder, walk);
    FcConfig* config = FcConfigCreate();
    if (!FcConfigParseAndLoadFromMemory(
            config, reinterpret_cast<const FcChar8*>(configuration.c_str()), FcTrue)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    for (const FontFolderWalk::HeldBackFolder& folder : walk.HeldBack) {
        for (const std::string& file : folder.Files)
            FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()));
        for (const std::string& subfolder : folder.Subfolders)
            FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(subfolder.c_str()));
    }
    return config;
}

void SetUpFontconfig()
{
    const auto getEnvironment = [](const char* name) { return std::getenv(name); };
    const bool chosen = UserChoseFontconfigSetup(
        getEnvironment, [](const std::string& path) { return access(path.c_str(), F_OK) == 0; });
    if (chosen && !FontconfigFileUnreadable(getEnvironment))
        return;
    if (FcConfig* config = OwnFontconfig("/etc/fonts/conf.d")) {
        FcConfigSetCurrent(config);
        FcConfigDestroy(config);
    }
}
