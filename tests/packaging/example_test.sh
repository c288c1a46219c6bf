#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A sample plan converts with its documented command to its GPX file, byte for byte, with the
# documented status line; the GPX file is valid against the GPX 1.1 schema.
# Usage: example_test.sh CONVERTER EXAMPLES_DIR GPX_SCHEMA NAME STATUS [OPTION]...
source "$(dirname "$0")/test_lib.sh"
converter=$1 examples=$2 schema=$3 name=$4 status=$5
shift 5
scratchFolder
cp "$examples/$name.json" "$scratch/"
command="wayquill-convert${*:+ $*} $name.json"
actual_status=$(cd "$scratch" && "$converter" "$@" -p status "$name.json" 2> "$scratch/stderr") ||
    fail "$command: exit status $? ($(cat "$scratch/stderr"))"
[[ $actual_status == "$status" ]] || fail "$command: status line '$actual_status', not '$status'"
[[ $(cat "$scratch/stderr") == "wayquill-convert: $name.json -> $name.gpx" ]] ||
    fail "$command: unexpected standard error: $(cat "$scratch/stderr")"
cmp "$scratch/$name.gpx" "$examples/$name.gpx" || fail "$command does not give examples/$name.gpx"
# Never skipped: without xmllint or the schema the test fails.
command -v xmllint > /dev/null || fail "xmllint not found"
[[ -f $schema ]] || fail "no GPX schema at $schema"
xmllint --noout --schema "$schema" "$examples/$name.gpx" 2> "$scratch/xmllint" ||
    fail "examples/$name.gpx is not valid GPX 1.1: $(cat "$scratch/xmllint")"
# The examples' README shows the same command and status line.
grep -qF "| \`$command\` | \`${status//$'\t'/  }\` |" "$examples/README.md" ||
    fail "examples/README.md does not show '$command' with its status line"
echo "$name: ok"
