#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The floor check must fail on an include that points up, and pass on one that points down; in the
# core, only the edge's sources may call into files/.
set -u
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{files,conversion,app}
printf '#include "files/x.h"\n' > "$tree/conversion/conversion_run.cpp"
printf '#pragma once\n' > "$tree/app/main_window.h"
bash "$check" "$tree" >/dev/null || { echo "FAIL: an include of a lower floor was refused"; exit 1; }
printf '#include "app/main_window.h"\n' > "$tree/conversion/up.cpp"
out=$(bash "$check" "$tree") && { echo "FAIL: the core's include of a window header passed"; exit 1; }
grep -q 'conversion/up.cpp: the conversion floor includes "app/main_window.h"' <<<"$out" ||
    { echo "FAIL: unexpected report: $out"; exit 1; }
rm "$tree/conversion/up.cpp"
printf '#include "files/x.h"\n' > "$tree/conversion/leg_step.cpp"
out=$(bash "$check" "$tree") && { echo "FAIL: a file call in the core's pure part passed"; exit 1; }
grep -q 'conversion/leg_step.cpp: the pure part of the core calls into files' <<<"$out" ||
    { echo "FAIL: unexpected report: $out"; exit 1; }
echo "ok"
