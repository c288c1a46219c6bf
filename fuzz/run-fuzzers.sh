#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each fuzz target for the given seconds. The seeds are the plans the tests and the examples
# already hold (tests/data/golden, tests/data/golden-failures, tests/data/golden-following,
# examples), copied at start into a scratch corpus folder per target in the build folder, where
# libFuzzer also keeps what it finds.
# Usage: run-fuzzers.sh BUILD_FOLDER SECONDS
set -euo pipefail
build=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
seed_folders=(tests/data/golden tests/data/golden-failures tests/data/golden-following examples)
for target in plan_reader_fuzz conversion_run_fuzz; do
    corpus="$build/corpus-$target"
    mkdir -p "$corpus"
    # Only the plans: the expected outputs beside them would be seeds of no use. The folder's name
    # in front keeps plans of the same name apart.
    for folder in "${seed_folders[@]}"; do
        for plan in "$root/$folder"/*.json; do
            cp "$plan" "$corpus/${folder//\//-}-$(basename "$plan")"
        done
    done
    echo "fuzzing $target for ${seconds}s"
    log="$build/$target.log"
    # What GDAL and PROJ keep for the process is no leak (lsan-suppressions.txt).
    if ! LSAN_OPTIONS="suppressions=$root/fuzz/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
        "$build/fuzz/$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$build/" "$corpus" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "$target found a fault (the crash input is in $build)" >&2
        exit 1
    fi
    tail -n 3 "$log"
done
