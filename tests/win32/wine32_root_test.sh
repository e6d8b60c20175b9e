#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the end-to-end test of one 32-bit program in the root that wine32_root.sh made, under
# that root's 32-bit Wine in a pure 32-bit prefix (WINEARCH=win32, as 32-bit Windows has),
# inside a Wine session of its own there (wine_session.sh): the test's Linux half, the program
# and the probe are copied into the root, with the rig's scripts. The root's processes live in
# PID, mount and network namespaces of their own, with a /proc of their own: when the test
# ends, however it ends, they end with it and nothing stays mounted, and the X server's
# abstract socket meets no other X server's. The root's /tmp is a fresh one for each run, so
# that nothing a run left there (an X server's lock, Wine's server folder) meets the next.
# It needs root, as wine32_root.sh does; the Wine prefix stays in the root for the next run.
# Usage: wine32_root_test.sh ROOT TEST PROGRAM PROBE VARIANT [TEST_ARGUMENT...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$1
test=$2
program=$3
probe=$4
variant=$5
shift 5
root_for="chroot"
# shellcheck source=tests/package/as_root.sh
. "$here/../package/as_root.sh"
inside=/gatedrill
$as_root rm -rf "$root$inside/run"
$as_root mkdir -p "$root$inside/run"
$as_root cp "$here/wine_session.sh" "$here/wine_env.sh" "$here/wine_run.sh" "$test" "$program" \
    "$probe" "$root$inside/run/"
run=$inside/run
$as_root unshare --mount --pid --net --fork --kill-child --mount-proc="$root/proc" \
    sh -c 'mount -t tmpfs -o mode=1777 tmpfs "$0/tmp" && exec chroot "$0" "$@"' "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin WINEARCH=win32 \
    GATEDRILL_PROGRAM="$run/$(basename "$program")" GATEDRILL_VARIANT="$variant" \
    GATEDRILL_PROBE="$run/$(basename "$probe")" GATEDRILL_WINE_RUN="$run/wine_run.sh" \
    GATEDRILL_WINE_FOLDER="$inside/wine" \
    sh "$run/wine_session.sh" "$inside/wine" "$run/$(basename "$test")" "$@"
