#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's screenshots from the real windows under Xvfb: docs/gatedrill-N.png.
# Run after a build (make build); the programs and the shooting tool come from build/.
set -eu
cd "$(dirname "$0")/.."
mkdir -p docs
sed -n '/^[0-9][0-9]*$/p' variants/variants.txt | while read -r n; do
    build/window_screenshot "build/gatedrill-$n" "docs/gatedrill-$n.png" </dev/null
done
