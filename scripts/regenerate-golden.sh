#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Rewrites the expected files of the golden conversions from the current converter: the GPX file,
# what --print shows, standard error and the exit status.
# Read the diff before committing: these files are the definition of correct output.
set -euo pipefail
cd "$(dirname "$0")/.."
converter=${1:-build/cli/wayquill-convert}
golden=tests/data/golden
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for args in "$golden"/*.args; do
    name=$(basename "$args" .args)
    cp "$golden/$name.json" "$work/"
    status=0
    # shellcheck disable=SC2046
    (cd "$work" && "$OLDPWD/$converter" $(cat "$OLDPWD/$args") -q -p meta -q -p points -q -p waypoints \
        -q -p status "$name.json" > "$OLDPWD/$golden/$name~print.txt" \
        2> "$OLDPWD/$golden/$name~stderr.txt") || status=$?
    echo "$status" > "$golden/$name~exit.txt"
    cp "$work/$name.gpx" "$golden/$name~gpx.gpx"
done
echo "regenerated; now read: git diff -- $golden"
