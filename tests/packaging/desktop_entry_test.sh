#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry validates without a remark, starts the window with the one file it is given
# and offers it for JSON files; its name and comment in French and German too.
# Usage: desktop_entry_test.sh DESKTOP_FILE
source "$(dirname "$0")/test_lib.sh"
desktop=$1
remarks=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $remarks"
[[ -z $remarks ]] || fail "desktop-file-validate remarks: $remarks"
grep -qx 'Exec=wayquill %f' "$desktop" || fail "Exec must start wayquill with the file (%f)"
grep -qx 'MimeType=application/json;' "$desktop" || fail "MimeType must list application/json"
for key in Name GenericName Comment Icon Categories Keywords; do
    grep -q "^$key=." "$desktop" || fail "no $key in the desktop entry"
done
# The window speaks French and German: so do its name and comment in the menus.
for language in fr de; do
    for key in Name GenericName Comment; do
        grep -q "^$key\[$language\]=." "$desktop" || fail "no $key[$language] in the desktop entry"
    done
done
echo "desktop entry: ok"
