#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Wine in the build's own prefix; the Windows build's emulator.
# Usage: wine_run.sh WINE_FOLDER PROGRAM [ARGUMENT...]
set -eu
wine_folder=$1
shift
. "$(dirname "$0")/wine_env.sh"
wine_prefix
exec wine "$@"
