#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's run command on a machine with no display: it sets up and builds as usual, then
# the program says in its own line why it cannot open its window, rather than crashing.
# Usage: run_command_check.sh SOURCE_DIR BUILD_DIR
set -eu
source=$1
build=$2
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# This runs inside a make of its own; the inner make must not think it shares that one's jobs.
unset MAKEFLAGS MFLAGS MAKELEVEL
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    sh "$source/make.sh" run VARIANT=3 BUILD_DIR="$build" JOBS=2 >"$out" 2>&1 </dev/null || status=$?
if [ "$status" -eq 0 ] || grep -qiE 'abort|core dumped' "$out" ||
    ! grep -q '^gatedrill-3: cannot open its window: no display is set' "$out"; then
    echo "sh make.sh run with no display: exit status $status, and it said:" >&2
    cat "$out" >&2
    exit 1
fi
echo "sh make.sh run with no display built, then said why it could not open the window"
