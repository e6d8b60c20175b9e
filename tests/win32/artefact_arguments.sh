# shellcheck shell=sh disable=SC2034
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the checks of the Windows installers and zip, whose arguments are
# SOURCE_TOP X64_PROGRAMS X86_PROGRAMS SCRATCH_DIR VARIANT...: sets top, x64, x86 and scratch
# to those folders' absolute paths, the scratch folder made anew and empty, and variants to the
# variants' numbers.
top=$(cd "$1" && pwd)
x64=$(cd "$2" && pwd)
x86=$(cd "$3" && pwd)
rm -rf "$4"
mkdir -p "$4"
scratch=$(cd "$4" && pwd)
shift 4
variants=$*
