#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the built Debian packages as a distribution and a desktop would: lintian at its most
# pedantic, the relationships, the file list with the manual pages, the debug symbols, the
# validators, and each program started from its desktop entry's Exec line under Xvfb. The
# package holds a program, a desktop entry, a manual page's name and the metainfo's entries for
# each variant given, and for no other.
# Usage: package_check.sh PACKAGE_DIR E2E_TEST_BINARY VARIANT...
set -eu
packages=$1
e2e=$2
shift 2
variants=$*
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "package_check: $*" >&2
    exit 1
}
# WHAT EXPECTED ACTUAL: the two lists, a name a line, hold the same names
same_names() {
    [ "$(echo "$2" | sort)" = "$(echo "$3" | sort)" ] ||
        fail "$1: $(echo "$3" | paste -s -d ' '), where the variants give $(echo "$2" | paste -s -d ' ')"
}
names_of() { # PREFIX SUFFIX: a name a line, each variant's number between the two
    for n in $variants; do echo "$1$n${2-}"; done
}

deb=$(ls "$packages"/gatedrill_*.deb)
dbgsym=$(ls "$packages"/gatedrill-dbgsym_*.deb)

# Every tag is fixed or overridden with its reason in debian/gatedrill.lintian-overrides, and an
# override that no longer matches is itself reported. Then both packages together, as lintian
# needs to follow the debug package's documentation link; that one carries no overrides of its
# own, so its one expected tag, the maintainer's local address, is left out by name there.
#
# AppStream 1.0 (Debian 13) fails a component without a homepage, and the project has none to
# give yet; the newer lintian reports that failure of its appstreamcli run as a tag of its own.
# That tag is left out where AppStream is 1.0 or later, and the metainfo is validated below, with
# only that one finding lowered. (An override would be unused, and so reported, on Debian 12.)
appstream=$(appstreamcli --version | sed -n 's/.*[^0-9.]\([0-9][0-9.]*\)$/\1/p' | head -n1)
case $appstream in
0.*) newer_appstream="" ;;
*) newer_appstream=,appstream-metadata-validation-failed ;;
esac
lintian --pedantic -E -I --fail-on error,warning,info,pedantic ${newer_appstream:+--suppress-tags "${newer_appstream#,}"} "$deb"
lintian --pedantic -E -I --fail-on error,warning,info,pedantic --suppress-tags "bogus-mail-host$newer_appstream" \
    "$deb" "$dbgsym"

# Depends: the three packages the programs load from at run time (the faces they ask for by
# name and Qt's Russian texts), and otherwise only the shared libraries they link, which
# dh_shlibdeps finds, with the exact Qt build that the toolkit's use of Qt's private interfaces
# ties the programs to (qt6-base-abi on Debian 12, qt6-base-private-abi on 13); nothing else, and
# no platform plugin package (xcb comes with libqt6gui6).
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed -e 's/(.*)//' -e 's/[[:space:]]//g')
for needed in fonts-dejavu-core fonts-dejavu-extra qt6-translations-l10n libqt6widgets6 libqt6gui6; do
    echo "$depends" | grep -q "^$needed" || fail "Depends lacks $needed: $depends"
done
extra=$(echo "$depends" | grep -v -e '^lib' -e '^fonts-dejavu-core$' -e '^fonts-dejavu-extra$' \
    -e '^qt6-translations-l10n$' -e '^qt6-base-abi$' \
    -e '^qt6-base-private-abi$' || true)
[ -z "$extra" ] || fail "Depends has more than the programs load: $extra"
recommends=$(dpkg-deb -f "$deb" Recommends)
[ "$recommends" = qt6-wayland ] || fail "Recommends is '$recommends', not qt6-wayland"

dpkg -x "$deb" "$scratch/root"
root=$scratch/root/usr
first=${variants%% *}
same_names "programs" "$(names_of gatedrill-)" "$(ls "$root/bin")"
same_names "desktop entries" "$(names_of gatedrill- .desktop)" "$(ls "$root/share/applications")"
same_names "manual pages" "$(names_of gatedrill- .1.gz)" "$(ls "$root/share/man/man1")"
for n in $variants; do
    test -x "$root/bin/gatedrill-$n" || fail "gatedrill-$n is not a program"
    # The one manual page answers to each program's name, and names each in NAME and SYNOPSIS.
    page=$(readlink -f "$root/share/man/man1/gatedrill-$n.1.gz")
    test "$page" = "$(readlink -f "$root/share/man/man1/gatedrill-$first.1.gz")" || fail "no page gatedrill-$n"
done
page() { gzip -dc "$root/share/man/man1/gatedrill-$first.1.gz"; }
same_names "the manual page's NAME" "$(names_of gatedrill-)" \
    "$(page | sed -n '/^\.SH NAME/{n;s/ \\- .*//;p}' | tr -s ', ' '\n')"
same_names "the manual page's SYNOPSIS" "$(names_of gatedrill-)" \
    "$(page | sed -n '/^\.SH SYNOPSIS/,/^\.SH/s/^\.B //p')"
page | grep -q '^\.SH OPTIONS' || fail "page lacks OPTIONS"
metainfo=$root/share/metainfo/io.github.gatedrill.metainfo.xml
same_names "the metainfo's binaries" "$(names_of gatedrill-)" \
    "$(sed -n 's|^ *<binary>\(.*\)</binary>$|\1|p' "$metainfo")"
same_names "the metainfo's launchables" "$(names_of gatedrill- .desktop)" \
    "$(sed -n 's|^ *<launchable type="desktop-id">\(.*\)</launchable>$|\1|p' "$metainfo")"
test -f "$root/share/icons/hicolor/scalable/apps/gatedrill.svg"
test -f "$root/share/icons/hicolor/48x48/apps/gatedrill.png"
test -f "$metainfo"
test -f "$root/share/doc/gatedrill/copyright"

# Each program's debug symbols are in the -dbgsym package, under its build ID.
dpkg -x "$dbgsym" "$scratch/dbgsym"
for n in $variants; do
    id=$(readelf -n "$root/bin/gatedrill-$n" | sed -n 's/.*Build ID: //p')
    debug=$scratch/dbgsym/usr/lib/debug/.build-id/$(echo "$id" | cut -c1-2)/$(echo "$id" | cut -c3-).debug
    test -f "$debug" || fail "no debug symbols for gatedrill-$n (build ID $id)"
done

desktop-file-validate "$root"/share/applications/*.desktop
for entry in "$root"/share/applications/gatedrill-*.desktop; do
    # English as the untranslated texts, Russian beside them; the start reported to the desktop.
    for key in GenericName Comment; do
        sed -n "s/^$key=//p" "$entry" | LC_ALL=C grep -q '^[ -~]*[A-Za-z][ -~]*$' ||
            fail "$entry: $key is not English"
        LC_ALL=C grep -q "^$key\[ru\]=.*[^ -~]" "$entry" || fail "$entry: no Russian ${key}[ru]"
    done
    grep -qx 'StartupNotify=true' "$entry" || fail "$entry: no StartupNotify=true"
    # A keyword of one letter comes up for nearly every search.
    if sed -n 's/^Keywords[^=]*=//p' "$entry" | tr ';' '\n' | LC_ALL=C.UTF-8 grep -qx '.'; then
        fail "$entry: a keyword of one letter"
    fi
done

# The release in the metainfo and on the manual page is the changelog's newest entry.
gzip -dc "$root/share/doc/gatedrill/changelog.gz" >"$scratch/changelog"
version=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)
date=$(date -u -d "$(dpkg-parsechangelog -l "$scratch/changelog" -S Date)" +%Y-%m-%d)
grep -q "<release version=\"$version\" date=\"$date\"/>" "$root/share/metainfo/io.github.gatedrill.metainfo.xml" ||
    fail "the metainfo's release is not $version of $date"
page | grep -q "^\.TH GATEDRILL-$first 1 $date \"gatedrill $version\"" ||
    fail "the manual page is not of $version, $date"
# The project has no homepage yet, and none is made up: the newer validator's demand for one is
# lowered to a pedantic note. The older one (Debian 12, AppStream 0.16) does not know the
# <developer> element that the newer one asks for, so there it takes an unknown tag as a note.
overrides=--override=url-homepage-missing=pedantic
case $appstream in
0.*) overrides="$overrides --override=unknown-tag=pedantic" ;;
esac
# shellcheck disable=SC2086 # the overrides are meant to split into words
appstreamcli validate --pedantic --strict --no-net --explain $overrides \
    "$root/share/metainfo/io.github.gatedrill.metainfo.xml"

# Each entry's Exec names a program that the package installs, and that program runs.
for n in $variants; do
    exec_line=$(sed -n 's/^Exec=//p' "$root/share/applications/gatedrill-$n.desktop")
    test -x "$root/bin/$exec_line" || fail "Exec=$exec_line is not installed"
    GATEDRILL_PROGRAM="$root/bin/$exec_line" GATEDRILL_VARIANT=$n \
        "$e2e" --gtest_filter=RealWindow.ShowsTheVariantsWindowAndClosesOnRequest
done
echo "package checked: $(basename "$deb")"
