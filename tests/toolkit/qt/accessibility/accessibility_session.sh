#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Qt test where a screen reader could listen: in a private Xvfb and D-Bus session, on the
# xcb platform with Qt's accessibility on. On the offscreen platform Qt sends no accessibility
# events at all. The runtime folder is private, so that sessions side by side do not share the
# accessibility bus's socket.
# Usage: accessibility_session.sh PROGRAM [ARGUMENTS...]
set -eu
runtime=$(mktemp -d)
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$runtime/display" \
    >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$runtime"' EXIT
tries=0
until [ -s "$runtime/display" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ] || ! kill -0 "$server" 2>/dev/null; then
        echo "accessibility_session.sh: Xvfb did not start" >&2
        exit 1
    fi
    sleep 0.1
done
status=0
env DISPLAY=":$(cat "$runtime/display")" XDG_RUNTIME_DIR="$runtime" HOME="$runtime" \
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    dbus-run-session -- sh -c '
        # Asking for its address starts the accessibility bus, as a desktop session has it
        # running before any program starts; Qt joins a bus that is there but starts none.
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null && exec "$@"' sh "$@" || status=$?
exit "$status"
