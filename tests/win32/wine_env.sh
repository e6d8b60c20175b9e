# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced, with wine_folder set to a folder of the build: puts into the environment what every
# Wine process of the build runs with; wine_prefix then makes the Wine prefix there the first
# time.
#
# Everything Wine writes stays in that folder: the prefix, and a home of its own, so that
# nothing lands in the user's home (~/.wine, fontconfig's cache, menu entries). winemenubuilder
# is off, so that no desktop menu entries are made, and so are the Mono and Gecko installers,
# which would ask to download. The prefix has Wine's own fonts in C:\windows\Fonts (Wine does
# not find Debian's copy of them by itself), and the X11 driver draws the windows' frames
# itself (Managed=N): with no window manager it would wait 2 s for one at every window's close.
# Wine runs in a Russian locale, made here if the system has none, for the Cyrillic code pages
# and the Cyrillic MS Sans Serif.

wine_folder=$(mkdir -p "$wine_folder" && cd "$wine_folder" && pwd)
if [ ! -x /usr/lib/wine/wine64-preloader ]; then
    # Without it about one Wine start in a thousand fails at once, silently.
    echo "wine: /usr/lib/wine/wine64-preloader is missing: install wine64-preloader (sh scripts/setup.sh)" >&2
    exit 1
fi
export WINEPREFIX="$wine_folder/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
export HOME="$wine_folder/home"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
if ! locale -a | grep -qix 'ru_RU\.utf-\{0,1\}8'; then
    export LOCPATH="$wine_folder/locale"
fi
export LC_ALL=ru_RU.UTF-8

make_prefix() {
    mkdir -p "$HOME"
    if [ -n "${LOCPATH:-}" ] && [ ! -d "$LOCPATH/ru_RU.UTF-8" ]; then
        mkdir -p "$LOCPATH"
        # -c: the sources' warnings about the locale's own data do not stop it.
        localedef -c -i ru_RU -f UTF-8 "$LOCPATH/ru_RU.UTF-8" || [ -d "$LOCPATH/ru_RU.UTF-8" ]
    fi
    # Wine's status for its first boot is not taken for the prefix's: on a CI machine it was an
    # error, with nothing said. The prefix counts as made once it takes the settings below; one
    # that does not is made anew once, and if that fails too the log is shown: Wine's errors,
    # and what wine64 alone says of the 32-bit part it cannot make, worth reading only then.
    log="$wine_folder/prefix.log"
    : >"$log"
    for attempt in 1 2; do
        rm -rf "$WINEPREFIX"
        WINEDEBUG=fixme-all,err+all wine wineboot --init >>"$log" 2>&1 ||
            echo "wine: wineboot --init ended with $? (attempt $attempt)" >>"$log"
        if wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$log" 2>&1 &&
            cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"; then
            break
        fi
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
        if [ "$attempt" -eq 2 ]; then
            cat "$log" >&2
            return 1
        fi
    done
    # The registry reaches the disk when the server ends: ended now, rather than after Wine's
    # own services let it go some seconds later.
    wineserver -k
    wineserver -w
    touch "$wine_folder/prefix-made"
}

# Tests started together wait for the one that makes the prefix.
wine_prefix() {
    [ -e "$wine_folder/prefix-made" ] && return
    (
        flock 9
        [ -e "$wine_folder/prefix-made" ] || make_prefix
    ) 9>"$wine_folder/prefix-lock"
}
