#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# What the Wine session gives the tests (wine_session.sh, wine_env.sh): Wine in the Russian code
# pages with its own fonts found, windows framed by Wine itself, the session's X server, and
# everything Wine writes kept in the build's folder.
# Usage: wine_session_check.sh WINE_FOLDER PROBE_EXE
set -eu
here=$(cd "$(dirname "$0")" && pwd)
wine_folder=$1
probe=$2
failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}
run() {
    sh "$here/wine_run.sh" "$wine_folder" "$@" | tr -d '\r'
}

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    fail "no X server at DISPLAY '${DISPLAY:-}': run ctest through tests/win32/wine_session.sh"
fi

probed=$(run "$probe")
for expected in "code pages 1251 866" "MS Sans Serif: MS Sans Serif" "Tahoma: Tahoma"; do
    printf '%s\n' "$probed" | grep -qxF "$expected" || fail "the probe did not say \"$expected\": $probed"
done

run reg query 'HKCU\Software\Wine\X11 Driver' /v Managed | grep -qE '^ +Managed +REG_SZ +N$' ||
    fail "Wine's X11 driver leaves the windows' frames to a window manager (Managed is not N)"

environment=$(wine_folder=$wine_folder && . "$here/wine_env.sh" && env)
for expected in "WINEPREFIX=$wine_folder/prefix" "HOME=$wine_folder/home" "WINEDEBUG=-all" \
    "WINEDLLOVERRIDES=mscoree,mshtml=;winemenubuilder.exe=d"; do
    printf '%s\n' "$environment" | grep -qxF "$expected" || fail "Wine's environment lacks $expected"
done

# A home of the user's, which Wine must leave as it is.
user_home=$(mktemp -d)
trap 'rm -rf "$user_home"' EXIT
HOME=$user_home run cmd /c exit
[ -z "$(ls -A "$user_home")" ] || fail "Wine wrote into the user's home: $(ls -A "$user_home")"

[ "$failed" -eq 0 ] && echo "the Wine session is as the tests need it"
exit "$failed"
