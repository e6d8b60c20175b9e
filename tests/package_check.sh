#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build tree, unpacks it into a scratch root and checks it
# as a desktop would use it: the file list, the dependencies, the validators, and the installed
# program started from its desktop entry's Exec line under Xvfb.
# Usage: package_check.sh BUILD_DIR E2E_TEST_BINARY
set -eu
build=$1
e2e=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >/dev/null
deb=$(ls "$scratch"/out/gatedrill_*.deb)
dpkg -x "$deb" "$scratch/root"
root=$scratch/root/usr

for n in 1 2 3; do
    test -x "$root/bin/gatedrill-$n"
    test -f "$root/share/applications/gatedrill-$n.desktop"
done
test -f "$root/share/icons/hicolor/scalable/apps/gatedrill.svg"
test -f "$root/share/icons/hicolor/48x48/apps/gatedrill.png"
test -f "$root/share/metainfo/io.github.gatedrill.metainfo.xml"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 qt6-qpa-plugins fonts-dejavu-core fonts-dejavu-extra qt6-translations-l10n; do
    case "$depends" in *"$needed"*) ;; *) echo "Depends lacks $needed: $depends"; exit 1 ;; esac
done
recommends=$(dpkg-deb -f "$deb" Recommends)
case "$recommends" in *qt6-wayland*) ;; *) echo "Recommends lacks qt6-wayland: $recommends"; exit 1 ;; esac

desktop-file-validate "$root"/share/applications/*.desktop
# AppStream 1.0 (Debian 13) fails a component without a homepage. The project has none to give
# yet, so that one finding is made informational rather than a made-up address put in; the
# validator of Debian 12 (0.16) neither checks for it nor knows the tag.
case "$(appstreamcli --version)" in
*" 0."*) homepage_optional="" ;;
*) homepage_optional="--override=url-homepage-missing=info" ;;
esac
appstreamcli validate --no-net --explain $homepage_optional \
    "$root/share/metainfo/io.github.gatedrill.metainfo.xml"

# The entry's Exec names a program that the package installs, and that program runs.
exec_line=$(sed -n 's/^Exec=//p' "$root/share/applications/gatedrill-1.desktop")
test -x "$root/bin/$exec_line"
GATEDRILL_PROGRAM="$root/bin/$exec_line" GATEDRILL_VARIANT=1 \
    "$e2e" --gtest_filter=RealWindow.ShowsTheVariantsWindowAndClosesOnRequest
echo "package checked: $(basename "$deb")"
