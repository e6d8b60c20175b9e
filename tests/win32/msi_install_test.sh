#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installers under Wine, deployed as a lab deploys them (msiexec /qn), in a Wine
# prefix of its own with a Russian locale, on an Xvfb of its own, writing nothing to $HOME:
#  - an older 64-bit version installed, then this one over it: only this one stays registered,
#    with its files, its menu folder of shortcuts named with the programs' captions, and each
#    program opening its window from its shortcut's target and ending with status 0, and
#    nothing written for the user;
#  - the older one is refused over it;
#  - the uninstall leaves nothing;
#  - the 32-bit installer of the same version replaces the 64-bit one, and its uninstall
#    leaves nothing either.
# The installers are built here from the given programs by packaging/windows/msi.cmake; they
# must install a program and a shortcut for each variant given, and nothing else.
# Usage: msi_install_test.sh SOURCE_TOP X64_PROGRAMS X86_PROGRAMS SCRATCH_DIR VARIANT...
set -eu
# shellcheck source=tests/win32/artefact_arguments.sh
. "$(dirname "$0")/artefact_arguments.sh"
mkdir -p "$scratch/home" "$scratch/msi" "$scratch/older"
here=$top/tests/win32

now() { date +%s.%N; }
took() { LC_ALL=C awk -v from="$1" -v to="$(now)" 'BEGIN { printf "%.1f s", to - from }'; }
started=$(now)

failures=0
check() { # DESCRIPTION COMMAND...
    description=$1
    shift
    if "$@"; then
        echo "ok: $description"
    else
        echo "FAILED: $description"
        failures=$((failures + 1))
    fi
}

# --- The installers: this version's for x64 and x86, and an older one to upgrade from.
build_msi() { # ARCH PROGRAMS OUTPUT_DIR [VERSION]
    cmake -DARCH="$1" -DPROGRAMS="$2" -DOUTPUT_DIR="$3" ${4:+-DVERSION="$4"} \
        -P "$top/packaging/windows/msi.cmake" >/dev/null
}
start=$(now)
build_msi x64 "$x64" "$scratch/msi"
build_msi x86 "$x86" "$scratch/msi"
build_msi x64 "$x64" "$scratch/older" 0.0.1
newer=$(echo "$scratch"/msi/gatedrill-*-x64.msi)
newer_x86=$(echo "$scratch"/msi/gatedrill-*-x86.msi)
older=$scratch/older/gatedrill-0.0.1-x64.msi
version=${newer##*/gatedrill-}
version=${version%-x64.msi}
echo "time: three installers built in $(took "$start")"

squished() { # CODE: the code as the registry of Windows Installer writes it
    python3 -c 'import sys, uuid
print("".join(f"{b:02X}"[::-1] for b in uuid.UUID(sys.argv[1]).bytes_le))' "$1"
}
product_code() { msiinfo export "$1" Property | tr -d '\r' | awk '$1 == "ProductCode" { print $2 }'; }
older_code=$(product_code "$older")
newer_code=$(product_code "$newer")
x86_code=$(product_code "$newer_x86")
upgrade_code=$(msiinfo export "$newer" Property | tr -d '\r' | awk '$1 == "UpgradeCode" { print $2 }')

# --- Wine: a prefix of its own, Russian, with Wine's fonts, no window manager to wait for and
# no menu entries written for the desktop.
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share" \
    XDG_CACHE_HOME="$scratch/home/.cache"
export WINEPREFIX="$scratch/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset LC_ALL LANGUAGE
export LANG=ru_RU.UTF-8
# Without the locale Wine would quietly run in code page 1252.
if ! LC_ALL=C locale -a | grep -qix 'ru_RU\.utf-\?8'; then
    mkdir "$scratch/locale"
    localedef -i ru_RU -f UTF-8 "$scratch/locale/ru_RU.UTF-8" >/dev/null 2>&1 || true
    [ -f "$scratch/locale/ru_RU.UTF-8/LC_CTYPE" ] || {
        echo "cannot make the ru_RU.UTF-8 locale (the locales package?)"
        exit 1
    }
    export LOCPATH="$scratch/locale"
fi

start=$(now)
Xvfb -displayfd 8 -screen 0 1024x768x24 -nolisten tcp 8>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
cleanup() {
    wineserver -k 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
display=$(cat "$scratch/display")
export DISPLAY=":$display"
# One server for the whole test, rather than one for each command.
mkdir "$WINEPREFIX"
wineserver -p
wineboot --init >"$scratch/wineboot.log" 2>&1
cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$WINEPREFIX/drive_c/windows/Fonts/"
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
echo "time: Wine prefix made in $(took "$start")"

# Where the menu folder may be: Windows puts a per-machine one under ProgramData, Wine under
# the user's AppData even then.
menu_root() { # VARIABLE
    echo "$(winepath -u "$(wine cmd /c echo "%$1%" | tr -d '\r')")/Microsoft/Windows/Start Menu/Programs"
}
user_menu=$(menu_root APPDATA)
common_menu=$(menu_root ProgramData)
menu_name="Логические Элементы"

# --- What is installed, seen from outside.
reg_export() { # KEY: prints the key and all below it in UTF-8, or fails if there is none
    wine reg export "$1" 'C:\export.reg' /y >/dev/null 2>&1 || return 1
    iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/export.reg" | tr -d '\r'
    rm "$WINEPREFIX/drive_c/export.reg"
}

# One line "VIEW CODE VERSION" for each uninstall entry named as the product, 64 for those of
# the 64-bit registry, 32 for those of the 32-bit one.
uninstall_key='Microsoft\Windows\CurrentVersion\Uninstall'
registered() {
    for view in 64 32; do
        key="HKLM\\Software\\$uninstall_key"
        [ "$view" = 64 ] || key="HKLM\\Software\\Wow6432Node\\$uninstall_key"
        reg_export "$key" | awk -v view="$view" -v name="\"$menu_name\"" '
            function flush() { if (shown == name) print view, code, version }
            /^\[/ { flush(); code = $0; sub(/^.*\\/, "", code); sub(/\]$/, "", code); shown = ""; version = "" }
            /^"DisplayName"=/ { shown = substr($0, 15) }
            /^"DisplayVersion"=/ { version = substr($0, 18); gsub(/"/, "", version) }
            END { flush() }'
    done
}
registered_is() { # EXPECTED
    actual=$(registered)
    [ "$actual" = "$1" ] || {
        echo "registered: $(echo "${actual:-nothing}" | paste -s -d ';'); expected: $1"
        return 1
    }
}

names() { find "$1" -mindepth 1 -printf '%f\n' 2>/dev/null | sort; }

files_are() { # DIR PROGRAMS: DIR holds each variant's program as built, and nothing else
    expected=$(for variant in $variants; do echo "gatedrill-$variant.exe"; done | sort)
    [ "$(names "$1")" = "$expected" ] || {
        echo "$1 holds: $(names "$1" | paste -s -d ' ')"
        return 1
    }
    for variant in $variants; do
        cmp -s "$1/gatedrill-$variant.exe" "$2/gatedrill-$variant.exe" || return 1
    done
}

# The variants' captions, written apart from the programs: "N|caption" a line.
captions=$(for variant in $variants; do
    grep "^$variant|" "$top/tests/e2e/expected_variants.txt" | cut -d'|' -f1,2
done)

menu_is() { # INSTALL_DIR: one menu folder, holding for each program one shortcut named with
    # its caption, to INSTALL_DIR\gatedrill-N.exe. The installer's shortcuts are advertised ones
    # (msi_tables_check.py checks that); Wine writes them as plain links to the program.
    found=0
    for root in "$user_menu" "$common_menu"; do
        [ -d "$root/$menu_name" ] && found=$((found + 1)) && menu=$root/$menu_name
    done
    [ "$found" = 1 ] || {
        echo "menu folders «$menu_name»: $found"
        return 1
    }
    expected_names=$(echo "$captions" | cut -d'|' -f2 | sed 's/$/.lnk/' | sort)
    [ "$(names "$menu")" = "$expected_names" ] || {
        echo "menu holds: $(names "$menu" | paste -s -d ';')"
        return 1
    }
    while IFS='|' read -r variant caption; do
        target=$(python3 "$here/msi_shortcut.py" "$menu/$caption.lnk")
        [ "$target" = "plain $1\\gatedrill-$variant.exe" ] || {
            echo "«$caption» starts: $target"
            return 1
        }
    done <<EOF
$captions
EOF
}

nothing_for_the_user() { # the install wrote nothing of the product into the user's registry
    left=$(reg_export HKCU | grep -iF -f "$scratch/traces" || true)
    [ -z "$left" ] || {
        echo "in the user's registry: $left"
        return 1
    }
}

per_machine() { # CODE: product CODE is installed for the machine (S-1-5-18), not for the user
    reg_export "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\Products\\$(squished "$1")" >/dev/null
}

icon_is() { # CODE: Programs and Features shows the first program's icon for product CODE
    reg_export "HKLM\\Software\\Classes\\Installer\\Products\\$(squished "$1")" |
        grep -qxF "\"ProductIcon\"=\"C:\\\\windows\\\\Installer\\\\$1\\\\gatedrill.exe\"" &&
        cmp -s "$WINEPREFIX/drive_c/windows/Installer/$1/gatedrill.exe" "$x64/gatedrill-1.exe"
}

programs_run() { # INSTALL_DIR: each program, started at its shortcut's target, opens its window
    # with its caption, and closing the window ends it with status 0
    while IFS='|' read -r variant caption; do
        start=$(now)
        wine "$1\\gatedrill-$variant.exe" </dev/null &
        program=$!
        window=$(timeout 30 xdotool search --sync --name "^$caption\$" | head -n 1)
        # Without /f taskkill asks the program's windows to close, as their close button does.
        force=/f
        [ -z "$window" ] || force=
        wine taskkill $force /im "gatedrill-$variant.exe" >/dev/null 2>&1 || true
        status=0
        wait "$program" || status=$?
        echo "time: gatedrill-$variant.exe opened and closed in $(took "$start"), status $status"
        [ -n "$window" ] || {
            echo "no window «$caption»"
            return 1
        }
        [ "$status" = 0 ] || return 1
    done <<EOF
$captions
EOF
}

# Anything in the registry that names the product: its codes, also as Windows Installer writes
# them, its registry key and folders, its menu folder.
for code in "$older_code" "$newer_code" "$x86_code" "$upgrade_code"; do
    echo "$code"
    squished "$code"
done >"$scratch/traces"
printf '%s\n' '\gatedrill' "$menu_name" >>"$scratch/traces"
# The files of drive C: (the registry's files beside it are written when the server pleases).
find "$WINEPREFIX/drive_c" -printf '%P\n' | sort >"$scratch/files-before"
nothing_left() {
    find "$WINEPREFIX/drive_c" -printf '%P\n' | sort >"$scratch/files-after"
    # Windows Installer's own cache folder stays, as on Windows.
    left=$(diff "$scratch/files-before" "$scratch/files-after" | sed -n 's/^[<>] //p' | grep -vx 'windows/Installer' || true)
    [ -z "$left" ] || {
        echo "files changed: $left"
        return 1
    }
    left=$( (reg_export HKLM && reg_export HKCU) | grep -iF -f "$scratch/traces" || true)
    [ -z "$left" ] || {
        echo "in the registry: $left"
        return 1
    }
}

msiexec_status() { # /i|/x MSI: runs msiexec /qn on MSI and returns its status
    start=$(now)
    status=0
    wine msiexec "$1" "$(winepath -w "$2")" /qn || status=$?
    echo "time: msiexec $1 ${2##*/}: $(took "$start"), status $status"
    return "$status"
}

refused() { ! msiexec_status /i "$1"; }
absent() { # PATH...
    for path in "$@"; do
        [ ! -e "$path" ] || return 1
    done
}

installed=$WINEPREFIX/drive_c/Program\ Files/gatedrill
installed_x86=$WINEPREFIX/drive_c/Program\ Files\ \(x86\)/gatedrill

# --- The checks.
check "the older version installs" msiexec_status /i "$older"
check "the older version is registered" registered_is "64 $older_code 0.0.1"

check "this version installs over it" msiexec_status /i "$newer"
check "only this version stays registered, as «$menu_name» $version" registered_is "64 $newer_code $version"
check "it is installed for all users" per_machine "$newer_code"
check "the programs are in Program Files\\gatedrill" files_are "$installed" "$x64"
check "the menu folder holds a shortcut per program, named with its caption" \
    menu_is 'C:\Program Files\gatedrill'
check "nothing of it is in the user's registry" nothing_for_the_user
check "Programs and Features has the program's icon" icon_is "$newer_code"
check "each program opens its window and closes with status 0" programs_run 'C:\Program Files\gatedrill'

check "the older version is refused over this one" refused "$older"
check "and this one stays registered" registered_is "64 $newer_code $version"

check "this version uninstalls" msiexec_status /x "$newer"
check "and leaves nothing" nothing_left

check "this version installs again" msiexec_status /i "$newer"
check "its 32-bit installer installs over it" msiexec_status /i "$newer_x86"
check "only the 32-bit one stays registered" registered_is "32 $x86_code $version"
check "it is installed for all users" per_machine "$x86_code"
check "the programs are in Program Files (x86)\\gatedrill" files_are "$installed_x86" "$x86"
check "and no longer in Program Files" absent "$installed"
check "the shortcuts start the 32-bit programs" menu_is 'C:\Program Files (x86)\gatedrill'
check "nothing of it is in the user's registry" nothing_for_the_user
check "the 32-bit version uninstalls" msiexec_status /x "$newer_x86"
check "and leaves nothing" nothing_left
check "nothing was written to the home folder" absent "$HOME/.config" "$HOME/.local" "$HOME/.cache"

echo "time: whole test $(took "$started")"
if [ "$failures" -ne 0 ]; then
    echo "$failures checks failed"
    exit 1
fi
echo "all checks passed"
