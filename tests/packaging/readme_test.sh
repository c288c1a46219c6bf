#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's copy of the converter's usage is the start of what --help prints.
# Usage: readme_test.sh README CONVERTER
source "$(dirname "$0")/test_lib.sh"
readme=$1 converter=$2
scratchFolder
sed -n '/^Usage: wayquill-convert/,/^```$/p' "$readme" | sed '$d' > "$scratch/readme"
[[ -s $scratch/readme ]] || fail "the README shows no usage of wayquill-convert"
"$converter" --help | head -n "$(wc -l < "$scratch/readme")" > "$scratch/help"
diff -u "$scratch/help" "$scratch/readme" || fail "the README's usage differs from --help (-: --help, +: README)"
echo "README usage: ok"
