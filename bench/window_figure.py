#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the window benchmark and appends its figure to the performance table.

Usage: window_figure.py WINDOW_BENCH_PROGRAM PERFORMANCE_MD
"""
import json
import subprocess
import sys


def main() -> int:
    program, table = sys.argv[1], sys.argv[2]
    output = subprocess.run(
        [program, "--benchmark_format=json", "--benchmark_repetitions=5",
         "--benchmark_report_aggregates_only=true"],
        check=True, capture_output=True, text=True).stdout
    medians = {b["run_name"]: b["real_time"] for b in json.loads(output)["benchmarks"]
               if b.get("aggregate_name") == "median"}
    window, converter = medians["BM_WindowRun"], medians["BM_ConverterRun"]
    ratio = window / converter
    verdict = "met" if ratio <= 2 else "**missed**"
    text = (
        "\n## The window\n\n"
        "A conversion run of a plan with 10,000 waypoints (no additional trackpoints) started from\n"
        "the window on the offscreen platform, tables filled and columns sized, against the same run\n"
        "through the converter's host (median of 5 repetitions):\n\n"
        "| Window run | Converter run | Window / converter |\n|---:|---:|---:|\n"
        f"| {window:.1f} ms | {converter:.1f} ms | {ratio:.2f} |\n\n"
        f"- window / converter {ratio:.2f} <= 2: {verdict}\n")
    with open(table, "a", encoding="utf-8") as out:
        out.write(text)
    print(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
