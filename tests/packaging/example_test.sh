#!/usr/bin/env bash
# A sample plan converts with its documented command to its GPX file, byte for byte, with the
# documented status line.
# Usage: example_test.sh CONVERTER EXAMPLES_DIR NAME STATUS [OPTION]...
source "$(dirname "$0")/test_lib.sh"
converter=$1 examples=$2 name=$3 status=$4
shift 4
scratchFolder
cp "$examples/$name.json" "$scratch/"
command="wayquill-convert${*:+ $*} $name.json"
actual_status=$(cd "$scratch" && "$converter" "$@" -p status "$name.json" 2> "$scratch/stderr") ||
    fail "$command: exit status $? ($(cat "$scratch/stderr"))"
[[ $actual_status == "$status" ]] || fail "$command: status line '$actual_status', not '$status'"
[[ $(cat "$scratch/stderr") == "wayquill-convert: $name.json -> $name.gpx" ]] ||
    fail "$command: unexpected standard error: $(cat "$scratch/stderr")"
cmp "$scratch/$name.gpx" "$examples/$name.gpx" || fail "$command does not give examples/$name.gpx"
# The examples' README shows the same command and status line.
grep -qF "| \`$command\` | \`${status//$'\t'/  }\` |" "$examples/README.md" ||
    fail "examples/README.md does not show '$command' with its status line"
echo "$name: ok"
