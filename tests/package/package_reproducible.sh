#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the packages a second time from the commit the first build was made from, in another
# folder at another depth, under another clock (faketime, 400 days on), time zone, locale and
# umask, and compares every .deb byte for byte with the first build's. SOURCE_DATE_EPOCH comes
# from debian/changelog in both. On a difference, diffoscope (when installed) says where.
# Usage: package_reproducible.sh SOURCE_TOP FIRST_PACKAGE_DIR SCRATCH_DIR JOBS
set -eu
top=$1
first=$2
second=$3/elsewhere/at/another/depth
jobs=$4

rm -rf "$3"
(
    umask 077
    export TZ=Pacific/Kiritimati LC_ALL=C LANG=C
    GATEDRILL_TREE=$(cat "$first/source-commit")
    export GATEDRILL_TREE DEB_BUILD_OPTIONS=nocheck
    faketime -f +400d sh "$top/scripts/build_package.sh" "$second" "-j$jobs" -Pnocheck
) >"$3.log" 2>&1 || {
    tail -n 50 "$3.log"
    exit 1
}

status=0
for deb in "$first"/*.deb; do
    name=$(basename "$deb")
    if ! cmp -s "$deb" "$second/$name"; then
        echo "differs between the two builds: $name"
        if command -v diffoscope >/dev/null 2>&1; then
            diffoscope "$deb" "$second/$name" || true
        fi
        status=1
    fi
done
[ "$status" -ne 0 ] || echo "reproducible: $(cd "$first" && echo *.deb)"
exit "$status"
