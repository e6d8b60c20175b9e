#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a program where it cannot open a window, in each way a desktop-less machine offers, and
# fails unless it says so in one line of its own and exits with its own code (2), not a signal
# nor a wait without end.
# Usage: no_display_check.sh PROGRAM
set -eu
program=$1
name=$(basename "$program")
scratch=$(mktemp -d)
frozen=
trap 'test -z "$frozen" || kill "$frozen"; rm -rf "$scratch"' EXIT
mkdir -m 0700 "$scratch/runtime"

# A Wayland display that takes connections and never answers, as a frozen compositor does.
/usr/bin/python3 -c '
import socket, sys, time
listening = socket.socket(socket.AF_UNIX)
listening.bind(sys.argv[1])
listening.listen(8)
time.sleep(600)' "$scratch/runtime/wayland-frozen" &
frozen=$!
while [ ! -S "$scratch/runtime/wayland-frozen" ]; do sleep 0.1; done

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
        "$@" timeout 20 "$program" >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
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
check "the Wayland display \"wayland-frozen\" does not answer, and no X display is set" \
    WAYLAND_DISPLAY=wayland-frozen
check "QT_QPA_PLATFORM=garbage: Qt has no platform \"garbage\"" QT_QPA_PLATFORM=garbage
# A framebuffer that is not there, wherever the machine has one.
check "QT_QPA_PLATFORM=linuxfb:fb=/dev/none: Qt's platform \"linuxfb\" found no screen" \
    QT_QPA_PLATFORM=linuxfb:fb=/dev/none
echo "$name: each way without a display said so in one line"
