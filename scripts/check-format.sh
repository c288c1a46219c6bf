#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a C++ source of the project differs from what the checked-in .clang-format makes of
# it. Usage: check-format.sh [SOURCE_ROOT]
set -u
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2
formatter=$(command -v clang-format-14 || command -v clang-format) || {
    echo "clang-format is missing (Debian package clang-format)"; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
    mapfile -t sources < <(find files terrain conversion settings platform cli app tests bench fuzz \
                               -name '*.cpp' -o -name '*.h' 2>/dev/null)
fi
[ ${#sources[@]} -gt 0 ] || exit 0
"$formatter" --dry-run --Werror "${sources[@]}" 2>&1 | grep -E '^[^ ].*: (error|warning):' | cut -d: -f1 | sort -u |
    sed 's/^/not formatted: /' | { out=$(cat); [ -z "$out" ] || { echo "$out"; echo "format with: $formatter -i FILE"; exit 1; }; }
