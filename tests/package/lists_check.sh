#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The set-up's list and the package's Build-Depends share no name, so that each package that
# building and testing need is listed in one place (scripts/setup.sh installs both).
# Usage: lists_check.sh SOURCE_TOP
set -eu
top=$1
build_depends=$(sed -n '/^Build-Depends:/,/^[^ ]/p' "$top/debian/control" |
    sed -e 's/^Build-Depends://' -e 's/[(<\[][^,]*//' -e 's/[ ,]//g' -e '/^[A-Z]/d' -e '/^$/d')
listed=$(sed -e 's/#.*//' -e 's/^[0-9][0-9]*://' -e 's/[[:space:]]//g' -e '/^$/d' "$top/scripts/packages.txt")
if [ -z "$build_depends" ] || [ -z "$listed" ]; then
    echo "lists_check: a list came out empty"
    exit 1
fi
# shellcheck disable=SC2086 # the lists are meant to split into names
both=$(printf '%s\n' $build_depends $listed | sort | uniq -d)
if [ -n "$both" ]; then
    echo "listed both in scripts/packages.txt and in debian/control's Build-Depends:" "$both"
    exit 1
fi
echo "scripts/packages.txt and Build-Depends share no name"
