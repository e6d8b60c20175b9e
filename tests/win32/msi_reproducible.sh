#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the two installers and the zip twice from the same programs, the second time from
# copies of them made later, in another folder at another depth, seconds later, under another
# time zone, locale and umask, and compares them byte for byte; and checks that the installers' summary information is
# dated the release's midnight (UTC), not the build's.
# Usage: msi_reproducible.sh SOURCE_TOP X64_PROGRAMS X86_PROGRAMS SCRATCH_DIR VARIANT...
set -eu
# shellcheck source=tests/win32/artefact_arguments.sh
. "$(dirname "$0")/artefact_arguments.sh"

build() { # X64_PROGRAMS X86_PROGRAMS OUTPUT_DIR
    cmake -DARCH=x64 -DPROGRAMS="$1" -DOUTPUT_DIR="$3" -P "$top/packaging/windows/msi.cmake"
    cmake -DARCH=x86 -DPROGRAMS="$2" -DOUTPUT_DIR="$3" -P "$top/packaging/windows/msi.cmake"
    cmake -DX64="$1" -DX86="$2" -DOUTPUT_DIR="$3" -P "$top/packaging/windows/zip.cmake"
}
first=$scratch/first
second=$scratch/second/at/another/depth
build "$x64" "$x86" "$first" >"$scratch/first.log"
# Past the two seconds that a zip's and a cabinet's times can tell apart.
sleep 2
(
    umask 077
    export TZ=Pacific/Kiritimati LC_ALL=C LANG=C
    # The programs alone: their folders may be build folders that hold this very scratch folder.
    mkdir -p "$scratch/programs/x64" "$scratch/programs/x86"
    for variant in $variants; do
        cp "$x64/gatedrill-$variant.exe" "$scratch/programs/x64/"
        cp "$x86/gatedrill-$variant.exe" "$scratch/programs/x86/"
    done
    build "$scratch/programs/x64" "$scratch/programs/x86" "$second"
) >"$scratch/second.log"

status=0
count=0
for file in "$first"/*.msi "$first"/*.zip; do
    name=${file##*/}
    count=$((count + 1))
    if ! cmp -s "$file" "$second/$name"; then
        echo "differs between the two builds: $name"
        status=1
    fi
done
[ "$count" = 3 ] || {
    echo "expected two installers and a zip, found: $(ls "$first")"
    status=1
}

cat >"$scratch/release.cmake" <<EOF
cmake_minimum_required(VERSION 3.25)
include($top/packaging/release.cmake)
message(\${GATEDRILL_RELEASE_DATE})
EOF
release_date=$(cmake -P "$scratch/release.cmake" 2>&1)
expected=$(LC_ALL=C TZ=UTC date -d "$release_date" '+%a %b %e %H:%M:%S %Y')
for file in "$first"/*.msi; do
    for field in Created "Last saved"; do
        dated=$(LC_ALL=C TZ=UTC msiinfo suminfo "$file" | sed -n "s/^$field: //p")
        if [ "$dated" != "$expected" ]; then
            echo "${file##*/}: $field $dated, not the release's $expected"
            status=1
        fi
    done
done

[ "$status" -ne 0 ] || echo "reproducible: $(cd "$first" && echo *.msi *.zip), dated $expected"
exit "$status"
