#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes ROOT a minimal Debian root of this machine's release with debootstrap, unless it is one
# already; the install test copies it and never changes it.
# Usage: clean_root.sh ROOT
set -eu
root=$1
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
if [ -f "$root/etc/os-release" ] &&
    [ "$(. "$root/etc/os-release" && echo "$VERSION_CODENAME")" = "$codename" ]; then
    exit 0
fi
rm -rf "$root" "$root.partial"
debootstrap --variant=minbase "$codename" "$root.partial" "${GATEDRILL_MIRROR:-http://deb.debian.org/debian}" \
    >"$root.log" 2>&1 || {
    tail -n 20 "$root.log"
    exit 1
}
mv "$root.partial" "$root"
