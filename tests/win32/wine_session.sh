#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command (such as ctest) in a Wine session of the build's own: the build's prefix
# (made the first time, see wine_env.sh), a private Xvfb, and a Wine server that stays up for
# the whole command, started once before anything runs in parallel. On every way out, the
# server with whatever still runs under it and the X server are ended.
# Usage: wine_session.sh WINE_FOLDER COMMAND [ARGUMENT...]
# The command gets the X server in DISPLAY; Windows programs are run through wine_run.sh.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
wine_folder=$1
shift

xvfb=""
end_session() {
    (. "$here/wine_env.sh" && wineserver -k) 2>/dev/null || true
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
}
trap end_session EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

mkdir -p "$wine_folder"
displayfd="$wine_folder/xvfb-display"
rm -f "$displayfd"
mkfifo "$displayfd"
xvfb_log="$wine_folder/xvfb.log"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$displayfd" >"$xvfb_log" 2>&1 &
xvfb=$!
# Xvfb writes its display's number once it takes connections; a failed start writes nothing.
if ! read -r display <"$displayfd"; then
    echo "wine_session: Xvfb did not start:" >&2
    cat "$xvfb_log" >&2
    exit 1
fi
rm -f "$displayfd"
export DISPLAY=":$display"

# Several Wine processes starting at once as the first clients of a new server can hang.
(
    . "$here/wine_env.sh"
    wine_prefix
    wineserver -p
    wine cmd /c exit
)

status=0
"$@" || status=$?
exit "$status"
