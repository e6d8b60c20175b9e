#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes ROOT the root that the 32-bit programs' end-to-end tests run in: a minimal Debian root of
# this machine's release (../package/clean_root.sh), with the i386 architecture added inside it,
# never on this machine, and the packages that PACKAGE_LIST names installed there. A root made
# from the same list for the same release is kept; one made otherwise is made anew.
# It needs root: run as root, or with sudo that asks no password; elsewhere it says so and
# fails, as it fails when the root cannot be made: the tests that need the root do not run then.
# Usage: wine32_root.sh ROOT PACKAGE_LIST
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$1
list=$2
# shellcheck source=/dev/null
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
packages=$(sed -e 's/#.*//' "$list" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
made="$codename: $packages"
stamp="$root.made"
if [ -d "$root" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$made" ]; then
    echo "wine32_root: $root is the one made from the list, kept"
    exit 0
fi
root_for="debootstrap and chroot"
# shellcheck source=tests/package/as_root.sh
. "$here/../package/as_root.sh"
rm -f "$stamp"
$as_root rm -rf "$root"
sh "$here/../package/clean_root.sh" "$root" || {
    echo "wine32_root: debootstrap could not make $root (mirror ${GATEDRILL_MIRROR:-http://deb.debian.org/debian})" >&2
    exit 1
}
$as_root chroot "$root" sh -c "dpkg --add-architecture i386 && apt-get update -q &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $packages &&
    apt-get clean" >"$root-packages.log" 2>&1 || {
    tail -n 30 "$root-packages.log"
    echo "wine32_root: the packages could not be installed in $root" >&2
    exit 1
}
printf '%s\n' "$made" >"$stamp"
echo "wine32_root: made $root with $packages"
