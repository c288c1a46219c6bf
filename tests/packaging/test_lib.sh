# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers shared by the packaging tests (sourced).
set -euo pipefail
packaging_tests=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A fresh folder that is removed when the test ends.
scratchFolder() {
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
}

# The files an install must put under the prefix, sorted; $1 is 1 when the window is built.
expectedFiles() {
    local window=$1 line
    while IFS= read -r line; do
        case $line in
            '#'* | '') ;;
            'window: '*) [[ $window == 1 ]] && echo "${line#window: }" ;;
            *) echo "$line" ;;
        esac
    done < "$packaging_tests/installed_files.txt" | LC_ALL=C sort
}

# Width and height of a PNG file as "WxH", read from its header chunk.
pngSize() {
    local bytes
    read -r -a bytes < <(od -An -tu1 -j16 -N8 "$1")
    echo "$(( (bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3] ))x$(( (bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7] ))"
}
