#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the hicolor PNG sizes of the application icon from wayquill.svg (needs rsvg-convert from
# Debian's librsvg2-bin). The PNGs are committed; run this after changing the SVG, then commit them.
# With a folder argument the PNGs go there instead (the icon test compares the two).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
for size in 16 24 32 48 64 128 256; do
    mkdir -p "$out/${size}x${size}"
    rsvg-convert --width "$size" --height "$size" --format png \
        --output "$out/${size}x${size}/wayquill.png" "$here/wayquill.svg"
done
