#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process timings of the converter against GPSBabel, cp and dd, written to
# docs/performance.md.
#
#   bash bench/run-bench.sh [BUILD_DIR] [RUNS]     (defaults: build-bench, 5)
#
# For each spacing (10 m, then 1 m), RUNS rounds of:
#   A  wayquill-convert -q -t -r R survey.json                      (plan of 2,000 waypoints)
#   R  the same again, replacing A's GPX file                       (flushed before the rename)
#   B  gpsbabel -i gpx -f survey_track.gpx -x interpolate,distance=Dk -o gpx -F out.gpx
#   C  cp survey.gpx copy.gpx                                        (A's output, to a new file)
#   D  dd if=survey.gpx of=copy.gpx bs=1M conv=fdatasync            (over C's copy, flushed)
# run back to back in each round, so that a ratio compares runs made under the same load, each
# after a sync. A, B and C write a new file: their output of the round before is removed untimed.
# At 10 m two more: T, A with the 1 arc-second terrain tiles under the survey (--terrain), and K,
# A writing the KML file too (-f gpx,kml). One warm-up round is not counted. Peak resident memory
# of A (and of A with one zipped terrain tile) comes from GNU time on separate runs.
#
# Then the CPU time (user + system) of the plan reader, the tables and the leg step: a survey of
# 40,000 waypoints converted without additional trackpoints, with and without its tables printed.
#
# Then the peak memory of the converter (GNU time, the largest of two runs) on the plans that are
# hardest on the plan reader (make_workloads.py --memory-plans): 40 MB of "[1,1,...]", 200 MB of
# blanks and a survey of a million waypoints, each converted without additional trackpoints.
set -euo pipefail
shopt -s inherit_errexit
export LC_ALL=C

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build-bench}" && pwd)
runs=${2:-9}
converter=$build/cli/wayquill-convert
output=$root/docs/performance.md

for tool in "$converter" gpsbabel /usr/bin/time python3; do
    command -v "$tool" >/dev/null || { echo "run-bench: missing $tool" >&2; exit 1; }
done
((runs >= 5)) || { echo "run-bench: at least 5 runs" >&2; exit 1; }

work=$(mktemp -d -t wayquill-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
python3 "$root/bench/make_workloads.py" "$work" --waypoints 2000 --seed 7 --terrain-tiles

# Wall-clock microseconds of one run of the command, its output discarded; fails with it.
elapsed_us() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null
    local end=$EPOCHREALTIME
    echo $(( ${end/./} - ${start/./} ))
}

plan=$work/survey.json
gpx=$work/survey.gpx
track=$work/survey_track.gpx
babel_out=$work/babel.gpx
copy=$work/copy.gpx
samples=$work/samples.tsv
summary=$work/summary.tsv
memory=$work/memory.tsv
terrain_samples=$work/terrain.tsv
printf 'spacing_m\tround\ta_us\tr_us\tb_us\tc_us\td_us\n' >"$samples"
printf 'spacing_m\tplan_bytes\tgpx_bytes\ttrackpoints\tbabel_trackpoints\ta_peak_kb\n' >"$summary"
printf 'round\ta_us\tt_us\tk_us\n' >"$terrain_samples"

for spacing in 10 1; do
    distance=$(python3 -c "print($spacing / 1000)")k
    run_a() { "$converter" -q -t -r "$spacing" "$plan"; }
    run_b() { gpsbabel -i gpx -f "$track" -x interpolate,distance="$distance" -o gpx -F "$babel_out"; }
    run_c() { cp "$gpx" "$copy"; }
    run_d() { dd if="$gpx" of="$copy" bs=1M conv=fdatasync status=none; }
    echo "run-bench: $spacing m spacing, $runs rounds" >&2
    for round in $(seq 0 "$runs"); do
        rm -f "$gpx"
        sync
        a=$(elapsed_us run_a)
        sync
        r=$(elapsed_us run_a)
        rm -f "$babel_out"
        sync
        b=$(elapsed_us run_b)
        rm -f "$copy"
        sync
        c=$(elapsed_us run_c)
        sync
        d=$(elapsed_us run_d)
        if ((round > 0)); then
            printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$spacing" "$round" "$a" "$r" "$b" "$c" "$d" \
                >>"$samples"
        fi
    done
    peak_kb=0
    for _ in 1 2 3; do
        rm -f "$gpx"
        kb=$(/usr/bin/time -f %M "$converter" -q -t -r "$spacing" "$plan" 2>&1 >/dev/null | tail -n 1)
        if ((kb > peak_kb)); then peak_kb=$kb; fi
    done
    printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$spacing" "$(stat -c %s "$plan")" "$(stat -c %s "$gpx")" \
        "$(grep -c '<trkpt' "$gpx")" "$(grep -c '<trkpt' "$babel_out")" "$peak_kb" >>"$summary"
done

# The ground beneath the route and the KML file, at 10 m: each against A of the same round.
echo "run-bench: terrain and KML at 10 m, $runs rounds" >&2
kml=$work/survey.kml
for round in $(seq 0 "$runs"); do
    rm -f "$gpx" "$kml"
    sync
    a=$(elapsed_us "$converter" -q -t -r 10 "$plan")
    rm -f "$gpx"
    sync
    t=$(elapsed_us "$converter" -q -t -r 10 --terrain="$work/terrain" "$plan")
    rm -f "$gpx"
    sync
    k=$(elapsed_us "$converter" -q -t -r 10 -f gpx,kml "$plan")
    if ((round > 0)); then printf '%s\t%s\t%s\t%s\n' "$round" "$a" "$t" "$k" >>"$terrain_samples"; fi
done
peak_of() {
    local peak=0 kb
    for _ in 1 2 3; do
        rm -f "$gpx"
        kb=$(/usr/bin/time -f %M "$converter" -q -t -r 10 "$@" "$plan" 2>&1 >/dev/null | tail -n 1)
        if ((kb > peak)); then peak=$kb; fi
    done
    echo "$peak"
}
terrain_memory="$(peak_of) $(peak_of --terrain="$work/terrain-zip")"

# CPU milliseconds (user + system) of one run of the command, its output discarded: the children's
# resource usage, which Python reads to the microsecond (GNU time shows hundredths of a second).
cpu_ms() {
    python3 -c 'import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
print(f"{(usage.ru_utime + usage.ru_stime) * 1000:.1f}")' "$@"
}

echo "run-bench: 40,000 waypoints, CPU time, $runs rounds" >&2
python3 "$root/bench/make_workloads.py" "$work/reader" --waypoints 40000 --seed 7
reader_plan=$work/reader/survey.json
reader=$work/reader.tsv
printf 'round	convert_ms	print_ms
' >"$reader"
for round in $(seq 0 "$runs"); do
    rm -f "$work/reader/survey.gpx"
    convert=$(cpu_ms "$converter" -q "$reader_plan")
    rm -f "$work/reader/survey.gpx"
    print=$(cpu_ms "$converter" -q -p waypoints -p meta -p points -p summary -p status "$reader_plan")
    if ((round > 0)); then printf '%s\t%s\t%s\n' "$round" "$convert" "$print" >>"$reader"; fi
done
rm -rf "$work/reader"

# Peak resident memory in KiB of one converter run on the plan; sections may fail (exit 3).
peak_kb_of() {
    { /usr/bin/time -f %M "$converter" -q "$1" 2>&1 >/dev/null || true; } | tail -n 1
}

echo "run-bench: peak memory on the reader's hardest plans" >&2
python3 "$root/bench/make_workloads.py" "$work/memory" --memory-plans
printf 'plan\tplan_bytes\tgpx_bytes\tpeak_kb\n' >"$memory"
for name in ones blanks million; do
    plan_file=$work/memory/$name.json
    peak_kb=0
    for _ in 1 2; do
        kb=$(peak_kb_of "$plan_file")
        if ((kb > peak_kb)); then peak_kb=$kb; fi
    done
    printf '%s\t%s\t%s\t%s\n' "$name.json" "$(stat -c %s "$plan_file")" \
        "$(stat -c %s "$work/memory/$name.gpx")" "$peak_kb" >>"$memory"
    rm -f "$plan_file" "$work/memory/$name.gpx"
done

machine="$(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
python3 "$root/bench/performance_table.py" "$samples" "$summary" --memory "$memory" --reader "$reader" \
    --terrain "$terrain_samples" --terrain-memory "$terrain_memory" \
    --machine "$machine" --load "$(cut -d' ' -f1-3 /proc/loadavg)" \
    --babel "$(gpsbabel -V | grep -o 'Version [0-9.]*')" \
    --commit "$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)" \
    --output "$output"
