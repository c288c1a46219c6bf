#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Turns the samples of run-bench.sh into the performance table, printed and written as Markdown.

Times are medians over the rounds; the ratios are medians of the per-round ratios, each taken
between runs made back to back.
"""

import argparse
import csv
import statistics
from datetime import datetime, timezone
from pathlib import Path

MIB = 1024 * 1024
MB = 1000 * 1000
TARGET_BABEL_RATIO = {"10": 20.0, "1": 40.0}  # B/A at least
TARGET_COPY_RATIO = 2.5      # A/C at most, both spacings
TARGET_REPLACE_RATIO = 1.3   # R/D at most, at 1 m
TARGET_TERRAIN_RATIO = 1.2   # T/A at most
TARGET_KML_RATIO = 1.3       # K/A at most
TERRAIN_MEMORY_BYTES = 30 * MB  # one zipped 1 arc-second tile at most this much more
READER_FACTOR = 4            # peak memory at most 4 x plan size + 30 MB, whatever the GPX size
READER_ALLOWANCE_BYTES = 30 * MB
READER_WAYPOINTS = 40000

# The CPU figures of the plan reader, the tables and the leg step before and after the work on them
# (the commits named), as measured then; then this run's figures.
READER_SECTION = """
## The plan reader, tables and leg step on 40,000 waypoints: CPU before and after

`wayquill-convert -q survey.json` on a survey of 40,000 waypoints (bench/make_workloads.py
--waypoints 40000, seed 7: 8.9 MB) without additional trackpoints, the GPX file new each run;
"printed" adds `-p waypoints -p meta -p points -p summary -p status` (to /dev/null). CPU is user +
system time of the child (getrusage), the median of 61 rounds that each ran both programs back to
back; the machine's 2 cores were shared with other developers' builds, which slows both (the 80-bit
arithmetic more than the rest), so the median of the per-round ratios is the figure to compare.
Instructions are callgrind's count, which the load does not change.

| | CPU | CPU printed | Instructions | Instructions printed |
|---|---:|---:|---:|---:|
| before (ebe0b71) | 206.7 ms | 255.1 ms | 861.9 M | 1,018.6 M |
| after | 99.9 ms | 114.2 ms | 387.7 M | 466.3 M |
| after / before | 0.49 | 0.46 | 0.45 | 0.46 |

What changed: the plan reader reads in one pass, each container's block of values laid out as
the container closes, its elements on a stack until then (texts of more values than bytes, such as
millions of bare ones, are read again in two passes within the same memory bound); its tokens are
told apart by tests in turn, most frequent first, member names and plain numbers read without a
call, string runs searched sixteen bytes at a time, blanks passed with one look; each waypoint's
members found in one pass over its members, names compared a word at a time; numbers read in the
pass that finds their end, plain decimals (digits over a power of ten, both exact) without the
general parser; whole numbers and lowercase literals given as their text as they stand; number
texts written straight into the table cells; the waypoint table's rows, the route and the track
reserved ahead, and buffers mapped only 256 KiB ahead of the writing; the farthest waypoint from
waypoint 1 found with a first look in double arithmetic, the 80-bit cosine and arc cosine only
where that look cannot tell. The 80-bit leg formula and every output byte are as they were; the
formula's sine, cosine and arc tangent are now about a quarter of the instructions and, on a
loaded machine, nearly a third of the time.

This run: {convert_ms:.1f} ms CPU ({convert_us:.2f} us per waypoint), printed {print_ms:.1f} ms
({print_us:.2f} us per waypoint); user + system time of the children (getrusage), medians of
{rounds} rounds after one warm-up round.
"""


def read_rows(path):
    with open(path, newline="", encoding="utf-8") as file:
        return list(csv.DictReader(file, delimiter="\t"))


def verdict(met):
    return "met" if met else "**missed**"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("samples")
    parser.add_argument("summary")
    parser.add_argument("--memory", help="peak memory on the reader's hardest plans")
    parser.add_argument("--reader", help="CPU time on 40,000 waypoints, with and without printing")
    parser.add_argument("--machine", default="")
    parser.add_argument("--load", default="")
    parser.add_argument("--babel", default="")
    parser.add_argument("--commit", default="")
    parser.add_argument("--terrain", help="A, T and K of the terrain and KML rounds")
    parser.add_argument("--terrain-memory", default="", help="peak KiB without and with the tile")
    parser.add_argument("--output", type=Path, required=True)
    arguments = parser.parse_args()

    samples = read_rows(arguments.samples)
    header = ("| Spacing | A new file | R replacing | B GPSBabel | C cp | D dd fdatasync | B/A | A/C "
              "| R/D | GPX size | Trackpoints (A / B) | A peak RSS | RSS limit |")
    lines = [header, "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"]
    checks = []
    for row in read_rows(arguments.summary):
        spacing = row["spacing_m"]
        rounds = [s for s in samples if s["spacing_m"] == spacing]
        a, r, b, c, d = ([int(s[key]) for s in rounds] for key in ("a_us", "r_us", "b_us", "c_us",
                                                                     "d_us"))
        babel_ratio = statistics.median(y / x for x, y in zip(a, b))
        copy_ratio = statistics.median(x / z for x, z in zip(a, c))
        replace_ratio = statistics.median(x / z for x, z in zip(r, d))
        gpx_bytes = int(row["gpx_bytes"])
        peak_bytes = int(row["a_peak_kb"]) * 1024
        limit_bytes = READER_FACTOR * int(row["plan_bytes"]) + READER_ALLOWANCE_BYTES
        median_ms = [statistics.median(times) / 1000 for times in (a, r, b, c, d)]
        lines.append(
            f"| {spacing} m | " + " | ".join(f"{ms:.1f} ms" for ms in median_ms) +
            f" | {babel_ratio:.1f} | {copy_ratio:.2f} | {replace_ratio:.2f} | "
            f"{gpx_bytes / MIB:.1f} MiB | "
            f"{int(row['trackpoints']):,} / {int(row['babel_trackpoints']):,} | "
            f"{peak_bytes / MIB:.1f} MiB | {limit_bytes / MIB:.1f} MiB |")
        babel_target = TARGET_BABEL_RATIO.get(spacing, max(TARGET_BABEL_RATIO.values()))
        checks.append(f"- {spacing} m: B/A {babel_ratio:.1f} >= {babel_target:g}: "
                      f"{verdict(babel_ratio >= babel_target)}")
        checks.append(f"- {spacing} m: A/C {copy_ratio:.2f} <= {TARGET_COPY_RATIO:g}: "
                      f"{verdict(copy_ratio <= TARGET_COPY_RATIO)}")
        if spacing == "1":
            checks.append(f"- {spacing} m: R/D {replace_ratio:.2f} <= {TARGET_REPLACE_RATIO:g}: "
                          f"{verdict(replace_ratio <= TARGET_REPLACE_RATIO)}")
        checks.append(f"- {spacing} m: A's peak RSS {peak_bytes / MIB:.1f} MiB <= 4 x plan size "
                      f"+ 30 MB = {limit_bytes / MIB:.1f} MiB: {verdict(peak_bytes <= limit_bytes)}")

    terrain_lines = []
    if arguments.terrain:
        rounds = read_rows(arguments.terrain)
        a = [int(s["a_us"]) for s in rounds]
        t = [int(s["t_us"]) for s in rounds]
        k = [int(s["k_us"]) for s in rounds]
        terrain_ratio = statistics.median(y / x for x, y in zip(a, t))
        kml_ratio = statistics.median(y / x for x, y in zip(a, k))
        without_kb, with_kb = (int(x) for x in arguments.terrain_memory.split())
        extra_bytes = (with_kb - without_kb) * 1024
        terrain_lines = [
            "| A at 10 m | T with terrain | T/A | K with KML | K/A | Peak RSS without / with one "
            "zipped tile |",
            "|---:|---:|---:|---:|---:|---:|",
            f"| {statistics.median(a) / 1000:.1f} ms | {statistics.median(t) / 1000:.1f} ms | "
            f"{terrain_ratio:.2f} | {statistics.median(k) / 1000:.1f} ms | {kml_ratio:.2f} | "
            f"{without_kb / 1024:.1f} / {with_kb / 1024:.1f} MiB |"]
        checks.append(f"- terrain: T/A {terrain_ratio:.2f} <= {TARGET_TERRAIN_RATIO:g}: "
                      f"{verdict(terrain_ratio <= TARGET_TERRAIN_RATIO)}")
        checks.append(f"- terrain: one zipped 1 arc-second tile adds {extra_bytes / MB:.1f} MB <= "
                      f"30 MB: {verdict(extra_bytes <= TERRAIN_MEMORY_BYTES)}")
        checks.append(f"- KML: K/A {kml_ratio:.2f} <= {TARGET_KML_RATIO:g}: "
                      f"{verdict(kml_ratio <= TARGET_KML_RATIO)}")
    memory_lines = []
    if arguments.memory:
        memory_lines = ["| Plan | Plan size | GPX size | Peak RSS | Limit | Peak / plan size |",
                        "|---|---:|---:|---:|---:|---:|"]
        for row in read_rows(arguments.memory):
            plan_bytes = int(row["plan_bytes"])
            gpx_bytes = int(row["gpx_bytes"])
            peak_bytes = int(row["peak_kb"]) * 1024
            limit_bytes = READER_FACTOR * plan_bytes + READER_ALLOWANCE_BYTES
            memory_lines.append(
                f"| {row['plan']} | {plan_bytes / MIB:.1f} MiB | {gpx_bytes / MIB:.1f} MiB | "
                f"{peak_bytes / MIB:.1f} MiB | {limit_bytes / MIB:.1f} MiB | "
                f"{peak_bytes / plan_bytes:.2f} |")
            checks.append(f"- {row['plan']}: peak RSS {peak_bytes / MIB:.1f} MiB <= 4 x plan size "
                          f"+ 30 MB = {limit_bytes / MIB:.1f} MiB: "
                          f"{verdict(peak_bytes <= limit_bytes)}")

    reader_section = ""
    if arguments.reader:
        reader_rows = read_rows(arguments.reader)
        convert_ms = statistics.median(float(r["convert_ms"]) for r in reader_rows)
        print_ms = statistics.median(float(r["print_ms"]) for r in reader_rows)
        reader_section = READER_SECTION.format(
            rounds=len(reader_rows), convert_ms=convert_ms, print_ms=print_ms,
            convert_us=convert_ms * 1000 / READER_WAYPOINTS, print_us=print_ms * 1000 / READER_WAYPOINTS)
        print(f"40,000 waypoints: {convert_ms:.1f} ms CPU, printed {print_ms:.1f} ms")

    rounds = len(samples) // max(1, len(read_rows(arguments.summary)))
    table = "\n".join(lines)
    memory_table = "\n".join(memory_lines)
    terrain_table = "\n".join(terrain_lines)
    terrain_section = "" if not terrain_table else f"""
The ground beneath the route and the KML file, at 10 m, each against A in the same round (medians
of per-round ratios): T, A with the 1 arc-second terrain tile under the survey as a plain file
(`--terrain`, bench/make_workloads.py --terrain-tiles); K, A writing the KML file too
(`-f gpx,kml`). Peak RSS of A without terrain and with the same tile zipped (GNU time, the
largest of three runs).

{terrain_table}
"""
    print(table)
    if memory_table:
        print(memory_table)
    print("\n".join(checks))
    memory_section = "" if not memory_table else f"""
Peak memory of A without additional trackpoints on the plans that are hardest on the plan reader
(bench/make_workloads.py --memory-plans): ones.json, 40 MB of `[1,1,1,...]` (a value for every
two bytes); blanks.json, 200 MB of blanks (no value at all); million.json, a survey of a million
waypoints. The limit is 4 x the plan size + 30 MB (30,000,000 bytes), whatever the GPX size: the
GPX text streams into its file. GNU time's maximum resident set size, the larger of two runs.

{memory_table}
"""

    now = datetime.now(timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    arguments.output.parent.mkdir(parents=True, exist_ok=True)
    arguments.output.write_text(f"""# Performance

Written by `make bench` (bench/run-bench.sh); do not edit by hand.

The converter against the tool users would otherwise reach for, on a plan of 2,000 waypoints with
legs of 450 to 550 m (bench/make_workloads.py, seed 7), densified every 10 m and every 1 m:

- A: `wayquill-convert -q -t -r R survey.json`, writing a new GPX file
- R: A again right after it, so that it replaces the GPX file A wrote (a file that replaces another
  is flushed to disk before it is renamed over it; a new one needs no flush)
- B: `gpsbabel -i gpx -f survey_track.gpx -x interpolate,distance=Dk -o gpx -F out.gpx`, the same
  2,000 points as a GPX track (D = 0.01 or 0.001: "k" is kilometres)
- C: `cp survey.gpx copy.gpx`, copying A's output to a new file: the floor of writing those bytes
- D: `dd if=survey.gpx of=copy.gpx bs=1M conv=fdatasync` over C's copy: the floor of writing those
  bytes durably, as R must

Wall-clock medians of {rounds} rounds after one warm-up round; in each round A, R, B, C and D run
back to back, each after a `sync`; A, B and C each write a new file. B/A, A/C and R/D are medians of
the per-round ratios. Peak RSS is GNU time's maximum resident set size of A (the largest of three
runs); its limit is 4 x the plan size + 30 MB (30,000,000 bytes).
1 MiB = 1,048,576 bytes.

{table}
{memory_section}{terrain_section}{reader_section}
Targets:
{chr(10).join(checks)}

Measured {now} on {arguments.machine} (load average at the end {arguments.load}),
GPSBabel {arguments.babel.removeprefix("Version ")}, commit {arguments.commit}.
""", encoding="utf-8")


if __name__ == "__main__":
    main()
