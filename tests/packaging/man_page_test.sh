#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A man page renders without a warning; with a program given, the page names each of its long
# options that --help lists.
# Usage: man_page_test.sh PAGE [PROGRAM]
source "$(dirname "$0")/test_lib.sh"
page=$1 program=${2:-}
scratchFolder
LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat man --warnings -l "$page" > "$scratch/page.txt" 2> "$scratch/warnings" ||
    fail "man -l failed: $(cat "$scratch/warnings")"
[[ ! -s $scratch/warnings ]] || fail "man -l warnings: $(cat "$scratch/warnings")"
groff -man -ww -z "$page" 2> "$scratch/warnings" || fail "groff failed"
[[ ! -s $scratch/warnings ]] || fail "groff warnings: $(cat "$scratch/warnings")"
for heading in NAME SYNOPSIS DESCRIPTION; do
    grep -qx "$heading" "$scratch/page.txt" || fail "no $heading section"
done
if [[ -n $program ]]; then
    options=$("$program" --help | grep -oE -- '--[a-z]+' | sort -u)
    [[ -n $options ]] || fail "$program --help lists no long option"
    for option in $options; do
        grep -qF -- "$option" "$scratch/page.txt" || fail "the page does not describe $option"
    done
fi
echo "man page $(basename "$page"): ok"
