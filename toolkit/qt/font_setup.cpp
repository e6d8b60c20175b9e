// SPDX-License-Identifier: GPL-3.0-or-later
#include "font_setup.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

#include <unistd.h>

namespace {

// The system's font and cache folders, as /etc/fonts/fonts.conf names them, and what its
// rules come to for faces asked for by name: the other spellings of the generic names, the
// generic names' preferred faces, smoothing with slight hinting and the default LCD filter,
// and no bitmap faces.
constexpr char OwnConfiguration[] = R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
  <selectfont>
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

} // namespace

// Looks at the environment and the disk only through the two functions it is given, and stops at
// the first sign of a choice. What a file holds is not read: that it exists is enough.
bool UserChoseFontconfigSetup(const std::function<const char*(const char*)>& getEnvironment,
                              const std::function<bool(const std::string&)>& exists)
{
    // Here a variable counts once it is set, even to an empty value, unlike XDG_CONFIG_HOME and
    // HOME below.
    for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"})
        if (getEnvironment(variable))
            return true;
    // Asked before the home folder, so that it counts even when HOME is not set.
    if (exists("/etc/fonts/local.conf"))
        return true;
    // An empty value is taken as unset. With /cfg, the path tried is /cfg/fontconfig; if that is
    // missing, the search goes on to HOME, so ~/.config/fontconfig still counts.
    const char* configHome = getEnvironment("XDG_CONFIG_HOME");
    if (configHome && *configHome && exists(std::string(configHome) + "/fontconfig"))
        return true;
    // Must come before the string is built: a std::string cannot be made from a null pointer, and
    // an empty HOME would have the paths below looked up at the root of the disk.
    const char* home = getEnvironment("HOME");
    if (!home || !*home)
        return false;
    const std::string homeFolder(home);
    // Each path brings its own slash: /home/u gives /home/u/.config/fontconfig, then
    // /home/u/.fonts.conf and /home/u/.fonts.conf.d.
    for (const char* path : {"/.config/fontconfig", "/.fonts.conf", "/.fonts.conf.d"})
        if (exists(homeFolder + path))
            return true;
    return false;
}

void SetUpFontconfig()
{
    // F_OK asks only whether the path is there, so folders and files both count, readable or not.
    // A link that leads nowhere counts as missing.
    const bool chosen = UserChoseFontconfigSetup(
        [](const char* name) { return std::getenv(name); },
        [](const std::string& path) { return access(path.c_str(), F_OK) == 0; });
    // Fontconfig is left untouched, and loads the usual configuration by itself when it is first
    // needed.
    if (chosen)
        return;
    // Starts out empty: none of the system's rules are in it, only what is parsed into it next.
    FcConfig* config = FcConfigCreate();
    // FcTrue asks fontconfig to complain about errors. If parsing fails, this configuration is not
    // made current, and fontconfig falls back on loading its usual one.
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(OwnConfiguration),
                                       FcTrue))
        FcConfigSetCurrent(config);
    // Right on both paths. FcConfigSetCurrent takes a reference of its own, so after it this drops
    // only the one held here and the configuration lives on; when parsing failed, this was the
    // last reference and the configuration is freed.
    FcConfigDestroy(config);
}
