#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The zip for machines where nothing may be installed, built by packaging/windows/zip.cmake from
# the given programs: it holds in its one folder the README and the licence, and each variant's
# program, 64-bit and 32-bit, as built, and nothing else; its README names each program.
# Usage: zip_check.sh SOURCE_TOP X64_PROGRAMS X86_PROGRAMS SCRATCH_DIR VARIANT...
set -eu
# shellcheck source=tests/win32/artefact_arguments.sh
. "$(dirname "$0")/artefact_arguments.sh"

cmake -DX64="$x64" -DX86="$x86" -DOUTPUT_DIR="$scratch" -P "$top/packaging/windows/zip.cmake" >/dev/null
archive=$(echo "$scratch"/gatedrill-*-windows.zip)
folder=$(basename "$archive" -windows.zip)

status=0
differ() { # WHAT EXPECTED ACTUAL
    [ "$2" = "$3" ] || {
        echo "$1: $(echo "$3" | paste -s -d ' '), where the variants give $(echo "$2" | paste -s -d ' ')"
        status=1
    }
}
expected=$({
    echo "$folder/README.txt"
    echo "$folder/LICENSE.txt"
    for arch in x64 x86; do
        for variant in $variants; do echo "$folder/$arch/gatedrill-$variant.exe"; done
    done
} | sort)
differ "the zip holds" "$expected" "$(cmake -E tar tf "$archive" | sort)"

mkdir "$scratch/unpacked"
(cd "$scratch/unpacked" && cmake -E tar xf "$archive")
for variant in $variants; do
    for arch in x64 x86; do
        programs=$x64
        [ "$arch" = x64 ] || programs=$x86
        if ! cmp -s "$programs/gatedrill-$variant.exe" "$scratch/unpacked/$folder/$arch/gatedrill-$variant.exe"; then
            echo "$arch/gatedrill-$variant.exe is not the program built"
            status=1
        fi
    done
done
differ "its README names" "$(for variant in $variants; do echo "gatedrill-$variant.exe"; done | sort)" \
    "$(grep -o 'gatedrill-[0-9][0-9]*\.exe' "$scratch/unpacked/$folder/README.txt" | sort -u)"

[ "$status" -ne 0 ] || echo "the zip holds the README, the licence and the programs of variants $variants"
exit "$status"
