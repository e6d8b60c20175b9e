#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# make bench, the Windows part: the sizes of the Windows programs, 64-bit and 32-bit, and the
# 64-bit programs' start-up under Wine against a bare Win32 window, alone and with the common
# controls of version 6, and against the floor, the same form as plain Win32
# (wine_startup_probe.cpp), in the Windows build's Wine session.
# Usage: wine_bench.sh BUILD_DIR WINDOWS_X64_DIR WINDOWS_X86_DIR RUNS VARIANT...
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)
windows32=$(cd "$3" && pwd)
runs=$4
shift 4
baseline=$windows/baseline-window-win32.exe
controls6=$windows/baseline-window-win32-controls6.exe
floor=$windows/form-floor-win32.exe

echo
echo "Windows programs' sizes"
size() {
    if [ -e "$1" ]; then echo "$(stat -c %s "$1") B"; else echo "-"; fi
}
printf '%-36s %12s %12s\n' program x64 x86
programs=$(for variant in "$@"; do echo "gatedrill-$variant.exe"; done)
for exe in $programs; do
    printf '%-36s %12s %12s\n' "$exe" "$(size "$windows/$exe")" "$(size "$windows32/$exe")"
done
for exe in "$baseline" "$controls6" "$floor"; do
    printf '%-36s %12s\n' "$(basename "$exe")" "$(size "$exe")"
done

# The probe starts each exe with wine itself, in the environment every Wine process of the
# build runs with.
set --
for exe in $programs; do
    set -- "$@" "$windows/$exe"
done
sh "$root/tests/win32/wine_session.sh" "$windows/wine" sh -c '
    wine_folder=$1
    . "$2/tests/win32/wine_env.sh"
    wine_prefix
    shift 2
    exec "$@"' sh "$windows/wine" "$root" "$build/wine_startup_probe" "$runs" "$baseline" "$floor" "$controls6" "$@"
