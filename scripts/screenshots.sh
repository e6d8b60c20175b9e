#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's screenshots from the real windows under Xvfb: docs/gatedrill-N.png for
# each variant given (make screenshots gives those of the variants' list). The programs and the
# shooting tool come from build/.
# Usage: screenshots.sh VARIANT...
set -eu
cd "$(dirname "$0")/.."
mkdir -p docs
for n in "$@"; do
    build/window_screenshot "build/gatedrill-$n" "docs/gatedrill-$n.png" </dev/null
done
