#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check-translations.sh LUPDATE SOURCE_DIR... -- TS_FILE...
# Runs lupdate over the window's sources into copies of the translation files and fails when a
# copy differs from its file: a text of the sources that is new (no translation yet), a translation
# left unfinished, or a text that vanished from the sources. `cmake --build build --target
# update_translations` brings the files up to date; then translate what it marked unfinished.
set -euo pipefail
lupdate=$1
shift
sources=()
while [ "$1" != "--" ]; do
    sources+=("$1")
    shift
done
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$@"; do
    copy="$work/$(basename "$ts")"
    cp "$ts" "$copy"
    "$lupdate" -silent -locations none -I . "${sources[@]}" -ts "$copy"
    name=$(basename "$ts")
    if grep -q 'type="unfinished"' "$copy"; then
        echo "$name: texts without a finished translation:"
        grep -B3 'type="unfinished"' "$copy" | grep '<source>' | sed 's/^ */  /'
        status=1
    fi
    if grep -q -E 'type="(vanished|obsolete)"' "$copy"; then
        echo "$name: translations of texts no longer in the sources:"
        grep -B3 -E 'type="(vanished|obsolete)"' "$copy" | grep '<source>' | sed 's/^ */  /'
        status=1
    fi
    if [ $status -eq 0 ] && ! diff -u "$ts" "$copy" >"$work/diff"; then
        echo "$name: not as lupdate writes it for the sources:"
        cat "$work/diff"
        status=1
    fi
done
if [ $status -ne 0 ]; then
    echo "Run: cmake --build build --target update_translations, translate what is unfinished"
    echo "(Qt Linguist, or the .ts files in a text editor), and commit the .ts files."
fi
exit $status
