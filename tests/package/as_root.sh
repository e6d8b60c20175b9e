# shellcheck shell=sh disable=SC2034,SC2154
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the package tests that need root, with root_for naming what for: sets as_root, the
# prefix of their commands that need it, empty as root and "sudo -n" with sudo that asks no
# password; elsewhere the test says so and counts as skipped (exit 77).
if [ "$(id -u)" -eq 0 ]; then
    as_root=""
elif sudo -n true 2>/dev/null; then
    as_root="sudo -n"
else
    echo "$(basename "$0" .sh): needs root for $root_for; run as root or with sudo" >&2
    exit 77
fi
