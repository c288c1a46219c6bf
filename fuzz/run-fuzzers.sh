#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each fuzz target for the given seconds on a scratch copy of the seed corpus.
# Usage: run-fuzzers.sh BUILD_FOLDER SECONDS
set -euo pipefail
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
for target in plan_reader_fuzz conversion_run_fuzz; do
    corpus="$build/corpus-$target"
    mkdir -p "$corpus"
    echo "fuzzing $target for ${seconds}s"
    log="$build/$target.log"
    if ! "$build/fuzz/$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$build/" "$corpus" "$here/corpus" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "$target found a fault (crash input in the working folder)" >&2
        exit 1
    fi
    tail -n 3 "$log"
done
