#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is not installed yet of what building, running and testing gatedrill need: the
# package's build dependencies from debian/control (with apt-get build-dep), and the packages
# listed in scripts/packages.txt, with the names of the Debian release this is. Safe to run
# again: when everything is present it only looks and returns, and needs no apt and no network.
#
# On any other system it installs nothing: where the build tools are there already (put there by
# the system's own means) it lets the build go on, and otherwise it stops with one line that
# says what is missing.
set -eu

here=$(dirname "$0")

fail() {
    echo "setup: $*" >&2
    exit 1
}

# The release, as "12" or "13", or empty for a system this list does not know.
release=""
system="an unknown system"
for file in /etc/os-release /usr/lib/os-release; do
    [ -r "$file" ] || continue
    ID="" VERSION_ID="" PRETTY_NAME=""
    # shellcheck source=/dev/null
    . "$file"
    system=${PRETTY_NAME:-${ID:-an unknown system}}
    if [ "$ID" = debian ]; then
        case "$VERSION_ID" in 12 | 13) release=$VERSION_ID ;; esac
    fi
    break
done

if [ -z "$release" ]; then
    lacking=""
    for tool in make cmake ninja c++; do
        command -v "$tool" >/dev/null 2>&1 || lacking="$lacking $tool"
    done
    [ -z "$lacking" ] && exit 0
    fail "this is $system, not Debian 12 or 13, so nothing can be installed for you, and it lacks:$lacking; install those, Qt 6 Widgets with Qt Test and GoogleTest by the system's own means (debian/control's Build-Depends and scripts/packages.txt list what Debian needs), then run this again"
fi

# The lines of the list that hold for this release, with the release's mark taken off.
packages=$(sed -n -e 's/#.*//' -e 's/[[:space:]]*$//' \
    -e "s/^$release:[[:space:]]*//" -e '/^[0-9][0-9]*:/d' -e '/./p' "$here/packages.txt")

# shellcheck disable=SC2086 # the list is meant to split into words
installed=" $(dpkg-query -W -f='${Package} ${db:Status-Status}\n' $packages 2>/dev/null |
    sed -n 's/ installed$//p' | tr '\n' ' ')"
missing=""
for package in $packages; do
    case "$installed" in *" $package "*) ;; *) missing="$missing $package" ;; esac
done

# What building and testing the package needs, debian/control's Build-Depends with
# build-essential, is listed there alone; dpkg-checkbuilddeps reads it as the package build does.
top=$(cd "$here/.." && pwd)
build_deps_met=false
if command -v dpkg-checkbuilddeps >/dev/null 2>&1 && (cd "$top" && dpkg-checkbuilddeps) >/dev/null 2>&1; then
    build_deps_met=true
fi
$build_deps_met && [ -z "$missing" ] && exit 0
lacking=$missing
$build_deps_met || lacking="$lacking the build dependencies in debian/control"

if [ "$(id -u)" -eq 0 ]; then
    as_root=""
elif ! command -v sudo >/dev/null 2>&1; then
    fail "missing:$lacking; run this again as root, or install sudo, or install them yourself with apt-get build-dep ./ and apt-get install"
elif [ ! -t 0 ] && ! sudo -n true 2>/dev/null; then
    fail "missing:$lacking; sudo wants a password and there is no terminal to ask for it: run this again as root or from a terminal"
else
    as_root="sudo"
fi

echo "setup: installing$lacking"
export DEBIAN_FRONTEND=noninteractive
$as_root apt-get update -q
if ! $build_deps_met; then
    (cd "$top" && $as_root apt-get build-dep -y -q --no-install-recommends ./ </dev/null)
fi
if [ -n "$missing" ]; then
    # shellcheck disable=SC2086 # the list is meant to split into words
    $as_root apt-get install -y -q --no-install-recommends $missing </dev/null
fi
