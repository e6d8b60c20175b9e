#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The developers' guide tells how to list the tests and run one, on Linux and under Wine. This
# runs each of those command lines as it stands there, from the top of the tree, so that a
# renamed test, program or function fails here rather than in a newcomer's hands.
# Usage: one_test_commands_check.sh SOURCE_TOP BUILD_DIR
# Exits 77 (skipped) when the builds are not where the guide's commands look for them.
set -eu
top=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
guide=$top/docs/HACKING.md

if [ "$build" != "$top/build" ]; then
    echo "the guide's commands use build/; this build is $build, so they are not run here"
    exit 77
fi

# The indented lines between the two marks.
commands=$(sed -n '/^<!-- one-test commands/,/^<!-- end of the one-test commands/p' "$guide" |
    sed -n 's/^    //p')
if [ -z "$commands" ]; then
    echo "no commands found between the one-test marks of $guide"
    exit 1
fi

# This runs inside a ctest of its own; the commands start ctest and make anew.
unset MAKEFLAGS MFLAGS MAKELEVEL
out=$(mktemp)
trap 'rm -f "$out"' EXIT
failed=0
windows_missing=0
printf '%s\n' "$commands" | {
    while IFS= read -r command; do
        case "$command" in
        *build-windows/*)
            if [ ! -f "$top/build-windows/x64/CTestTestfile.cmake" ]; then
                echo "not run, as there is no Windows build (make windows): $command"
                windows_missing=1
                continue
            fi
            ;;
        esac
        status=0
        (cd "$top" && sh -c "$command") >"$out" 2>&1 </dev/null || status=$?
        # ctest finds nothing to run and still says 0 when a name no longer matches.
        if [ "$status" -ne 0 ] || grep -qE 'No tests were found|^Total Tests: 0$' "$out"; then
            echo "failed (exit status $status): $command"
            sed 's/^/    /' "$out"
            failed=1
        else
            echo "works: $command"
        fi
    done
    [ "$failed" -eq 0 ] || exit 1
    [ "$windows_missing" -eq 0 ] || exit 77
}
