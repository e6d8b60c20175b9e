#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes ROOT a minimal Debian root of this machine's release with debootstrap, unless it is one
# already; the install test copies it and never changes it.
# debootstrap needs root: run as root, or with sudo that asks no password; elsewhere this says so
# and counts as skipped (exit 77).
# Usage: clean_root.sh ROOT
set -eu
root=$1
# shellcheck source=/dev/null
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
# shellcheck source=/dev/null
if [ -f "$root/etc/os-release" ] &&
    [ "$(. "$root/etc/os-release" && echo "$VERSION_CODENAME")" = "$codename" ]; then
    exit 0
fi
root_for="debootstrap"
# shellcheck source=tests/package/as_root.sh
. "$(dirname "$0")/as_root.sh"
$as_root rm -rf "$root" "$root.partial"
$as_root debootstrap --variant=minbase "$codename" "$root.partial" "${GATEDRILL_MIRROR:-http://deb.debian.org/debian}" \
    >"$root.log" 2>&1 || {
    tail -n 20 "$root.log"
    exit 1
}
$as_root mv "$root.partial" "$root"
