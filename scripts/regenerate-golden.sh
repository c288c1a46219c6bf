#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Rewrites the expected files of the golden conversions from the current converter.
# tests/data/golden: the GPX file, what --print shows, standard error and the exit status.
# tests/data/golden-failures: standard output, standard error and the exit status of plans that
# must fail; a failure that leaves a GPX file or changes its plan stops the script.
# examples: the KML file of each sample plan.
# Read the diff before committing: these files are the definition of correct output.
# Usage: regenerate-golden.sh [CONVERTER]  (default build/cli/wayquill-convert)
set -euo pipefail
cd "$(dirname "$0")/.."
converter=$(realpath "${1:-build/cli/wayquill-convert}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs the converter inside $work on PLAN with the words of ARGS_FILE and EXTRA..., writing
# standard output to OUT, standard error to ERR and the exit status to EXIT_FILE.
run_case() {
    local args_file=$1 plan=$2 out=$3 err=$4 exit_file=$5
    shift 5
    local status=0
    # shellcheck disable=SC2046
    (cd "$work" && "$converter" $(cat "$args_file") "$@" "$plan") >"$out" 2>"$err" || status=$?
    echo "$status" >"$exit_file"
}

golden=$PWD/tests/data/golden
for args in "$golden"/*.args; do
    name=$(basename "$args" .args)
    rm -rf "${work:?}"/*
    cp "$golden/$name.json" "$work/"
    run_case "$args" "$name.json" "$golden/$name~print.txt" "$golden/$name~stderr.txt" \
        "$golden/$name~exit.txt" -q -p meta -q -p points -q -p waypoints -q -p status -q -p summary
    cp "$work/$name.gpx" "$golden/$name~gpx.gpx"
done

failures=$PWD/tests/data/golden-failures
for args in "$failures"/*.args; do
    name=$(basename "$args" .args)
    # The plan is the one file of the case that is not an expected output (x.gpx for a plan that its
    # GPX file would replace).
    for candidate in "$failures/$name".*; do
        [[ "$candidate" == *.args ]] || plan=$(basename "$candidate")
    done
    rm -rf "${work:?}"/*
    cp "$failures/$plan" "$work/"
    run_case "$args" "$plan" "$failures/$name~stdout.txt" "$failures/$name~stderr.txt" \
        "$failures/$name~exit.txt"
    left=$(cd "$work" && ls -A)
    if [[ "$left" != "$plan" ]] || ! cmp -s "$work/$plan" "$failures/$plan"; then
        echo "$name: the failed run left behind: $left" >&2
        exit 1
    fi
done
# tests/data/golden-following: the new plan that follows the ground, made by the conversion tests
# over the terrain they write and with fixed random bytes for its UUID.
WAYQUILL_REGENERATE_GOLDEN=1 "$(dirname "$converter")/../tests/conversion/conversion_tests" \
    --gtest_filter='TerrainFollowing.NewPlanTextAgainstItsGoldenFile' >/dev/null
# examples/*.kml: the KML file of each sample plan (its trackpoints do not go into it). The
# examples' GPX files are the reference of their documented commands and are not rewritten here.
for plan in examples/*.json; do
    name=$(basename "$plan" .json)
    rm -rf "${work:?}"/*
    cp "$plan" "$work/"
    (cd "$work" && "$converter" -q -f kml "$name.json")
    cp "$work/$name.kml" "examples/$name.kml"
done
echo "regenerated; now read: git diff -- tests/data/golden tests/data/golden-failures examples"
