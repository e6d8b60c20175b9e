#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows programs twice, from the sources as they are and from a copy of them in
# another folder, each in a build folder of its own, and fails unless each exe comes out the
# same byte for byte.
# Usage: reproducible_check.sh SOURCE_DIR TOOLCHAIN BUILD_TYPE WORK_DIR PROGRAM...
# TOOLCHAIN is the toolchain file's path in the sources, such as cmake/mingw-w64-i686.cmake.
set -eu
source=$1
toolchain=$2
build_type=$3
work=$4
shift 4
rm -rf "$work"
copy="$work/the sources elsewhere"
mkdir -p "$copy"
(cd "$source" && tar --exclude='./.git' --exclude='./build*' -cf - .) | tar -xf - -C "$copy"
first="$work/first"
second="$work/second"
# build SOURCE_DIR BUILD_DIR PROGRAM...
build() {
    from=$1
    into=$2
    shift 2
    cmake -S "$from" -B "$into" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DBUILD_TESTING=OFF \
        -DCMAKE_TOOLCHAIN_FILE="$from/$toolchain" >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; exit 1; }
    cmake --build "$into" -j 2 --target "$@" >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
}
build "$source" "$first" "$@"
build "$copy" "$second" "$@"
status=0
for program in "$@"; do
    if ! cmp "$first/$program.exe" "$second/$program.exe"; then
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "$* came out the same from both builds"
exit "$status"
