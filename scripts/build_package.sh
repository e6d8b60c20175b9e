#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages from what git holds of this tree (the commit GATEDRILL_TREE, by
# default HEAD with any change to a tracked file; a new file counts once it is added), in
# OUTDIR/gatedrill-VERSION, so that dpkg-buildpackage's results land in OUTDIR rather than
# beside the repository, with the commit's name in OUTDIR/source-commit. Further arguments go
# to dpkg-buildpackage.
# Usage: build_package.sh OUTDIR [DPKG-BUILDPACKAGE-OPTION...]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out=$1
shift
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
tree=${GATEDRILL_TREE:-}
if [ -z "$tree" ]; then
    # git stash create answers 1, and says nothing, when the index's record of the files is out
    # of date though nothing changed (a tree copied, or cloned and then given to another user);
    # brought up to date first, a failure is a real one.
    git -C "$top" update-index -q --refresh >/dev/null || true
    tree=$(git -C "$top" stash create) || {
        echo "build_package: git could not record the tree's changes" >&2
        exit 1
    }
fi
tree=${tree:-HEAD}

mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -rf "$out/gatedrill-$version"
git -C "$top" rev-parse "$tree^{commit}" >"$out/source-commit"
git -C "$top" archive --format=tar --prefix="gatedrill-$version/" "$tree" | tar -x -C "$out"
cd "$out/gatedrill-$version"
dpkg-buildpackage -us -uc -b "$@"
