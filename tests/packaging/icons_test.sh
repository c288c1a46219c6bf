#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Each committed PNG icon has the size of its folder and is what the SVG renders to now
# (the rendering part is skipped, exit 77, when rsvg-convert is missing).
# Usage: icons_test.sh ICONS_DIR
source "$(dirname "$0")/test_lib.sh"
icons=$1
scratchFolder
count=0
for png in "$icons"/*x*/wayquill.png; do
    folder=$(basename "$(dirname "$png")")
    [[ $(pngSize "$png") == "$folder" ]] || fail "$png is $(pngSize "$png"), not $folder"
    count=$((count + 1))
done
[[ $count -gt 0 ]] || fail "no PNG icons in $icons"
command -v rsvg-convert > /dev/null || { echo "rsvg-convert missing: rendering not compared"; exit 77; }
bash "$icons/render-pngs.sh" "$scratch"
for png in "$scratch"/*/wayquill.png; do
    size=$(basename "$(dirname "$png")")
    cmp -s "$png" "$icons/$size/wayquill.png" ||
        fail "$size/wayquill.png is stale: run packaging/icons/render-pngs.sh and commit the PNGs"
done
echo "icons: ok"
