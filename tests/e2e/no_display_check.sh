#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a program where it cannot open a window, in each way a desktop-less machine offers, and
# fails unless it says so in one line of its own and exits with its own code (2), not a signal.
# Usage: no_display_check.sh PROGRAM
set -eu
program=$1
name=$(basename "$program")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 0700 "$scratch/runtime"

# A display number with no server behind it.
number=90
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
    number=$((number + 1))
done

check() {
    expected=$1
    shift
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$scratch/runtime" \
        "$@" "$program" >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
    if [ "$status" -ne 2 ]; then
        echo "with $*: exit status $status, not 2; it said:" >&2
        cat "$scratch/err" >&2
        exit 1
    fi
    if [ "$(wc -l <"$scratch/err")" -ne 1 ] || [ -s "$scratch/out" ] ||
        ! grep -q "^$name: cannot open its window: .*$expected" "$scratch/err"; then
        echo "with $*: expected one line naming $name and \"$expected\", got:" >&2
        cat "$scratch/out" "$scratch/err" >&2
        exit 1
    fi
}

check "no display is set"
check "the X display \":$number\" does not answer" DISPLAY=":$number"
check "the Wayland display \"wayland-$number\" does not answer, and no X display is set" \
    WAYLAND_DISPLAY="wayland-$number"
echo "$name: each way without a display said so in one line"
