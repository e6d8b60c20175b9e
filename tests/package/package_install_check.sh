#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs, upgrades and purges the package in copies of a clean root, as an administrator
# would with apt:
# - piuparts installs the package with apt resolving its dependencies, purges it and reports
#   any file left behind or changed; then it installs an older version from a local
#   repository and upgrades it to this one, and purges again. (There is no earlier release,
#   so the older version is this package with a lower version number.)
# - then, in a root of its own with the package installed by apt, each program is started
#   under Xvfb by its installed path, the one its desktop entry's Exec line finds on PATH.
# chroot and piuparts need root: run as root, or with sudo that asks no password; elsewhere the
# test says so and counts as skipped (exit 77).
# Usage: package_install_check.sh PACKAGE_DIR E2E_TEST_BINARY CLEAN_ROOT SCRATCH_DIR VARIANT...
set -eu
packages=$1
e2e=$2
base=$3
scratch=$4
shift 4
variants=$*
fail() {
    echo "package_install_check: $*" >&2
    exit 1
}
deb=$(ls "$packages"/gatedrill_*.deb)
version=$(dpkg-deb -f "$deb" Version)
# shellcheck source=/dev/null
codename=$(. "$base/etc/os-release" && echo "$VERSION_CODENAME")
mirror=${GATEDRILL_MIRROR:-http://deb.debian.org/debian}
root_for="chroot and piuparts"
# shellcheck source=tests/package/as_root.sh
. "$(dirname "$0")/as_root.sh"

$as_root rm -rf "$scratch"
mkdir -p "$scratch/previous"
trap '$as_root rm -rf "$scratch"' EXIT

# The older version, in a repository that apt inside the root reads through a bind mount.
dpkg-deb -R "$deb" "$scratch/unpacked"
sed -i "s/^Version: .*/Version: $version~previous/" "$scratch/unpacked/DEBIAN/control"
dpkg-deb --root-owner-group -b "$scratch/unpacked" "$scratch/previous/gatedrill_$version~previous.deb" >/dev/null
(cd "$scratch/previous" && dpkg-scanpackages . >Packages 2>/dev/null)

$as_root piuparts --existing-chroot="$base" --distribution="$codename" --mirror="$mirror" \
    --tmpdir="$scratch" --bindmount="$scratch/previous" \
    --extra-repo="deb [trusted=yes] file://$scratch/previous ./" \
    --log-file="$scratch/piuparts.log" "$deb" >/dev/null || {
    sed -n '/ERROR/,$p' "$scratch/piuparts.log" | head -n 60
    exit 1
}
grep -q 'PASS: Installation and purging test' "$scratch/piuparts.log" || fail "no install-purge test ran"
grep -q 'PASS: Installation, upgrade and purging tests' "$scratch/piuparts.log" || fail "no upgrade test ran"

root=$scratch/root
$as_root cp -a "$base" "$root"
$as_root cp "$deb" "$root/tmp/"
$as_root chroot "$root" sh -c "apt-get update -q && apt-get install -y -q /tmp/$(basename "$deb")" \
    >"$scratch/install.log" 2>&1 || {
    tail -n 30 "$scratch/install.log"
    exit 1
}
# The program reaches the test's Xvfb through its abstract socket, which a chroot does not hide.
# sudo would drop the display and the runtime folder the test gives the program.
wrapper="chroot $root"
[ -z "$as_root" ] || wrapper="sudo -n --preserve-env=DISPLAY,LANG,XDG_RUNTIME_DIR,HOME,PATH $wrapper"
for n in $variants; do
    exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/gatedrill-$n.desktop")
    program=$($as_root chroot "$root" sh -c "command -v $exec_line") || fail "Exec=$exec_line is not on PATH"
    [ "$program" = "/usr/bin/gatedrill-$n" ] || fail "Exec=$exec_line finds $program"
    GATEDRILL_WRAPPER="$wrapper" GATEDRILL_PROGRAM=$program GATEDRILL_VARIANT=$n \
        "$e2e" --gtest_filter=RealWindow.ShowsTheVariantsWindowAndClosesOnRequest
done
echo "installed, upgraded, started and purged: $(basename "$deb")"
