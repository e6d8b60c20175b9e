#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# make, for a machine that has nothing but git: installs make and everything else the programs
# and their tests need (scripts/setup.sh), then hands its arguments to the Makefile.
#   sh make.sh run [VARIANT=N]      sh make.sh test    sh make.sh windows
set -eu
cd "$(dirname "$0")"
sh scripts/setup.sh
exec make "$@"
