#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the window benchmark and appends its figures to the performance table: the window's run
against the converter's, the run with the Flight page shown against the Waypoints page, and the
drawing of the flight pictures.

Usage: window_figure.py WINDOW_BENCH_PROGRAM PERFORMANCE_MD
"""
import json
import subprocess
import sys

REPETITIONS = 15


def main() -> int:
    program, table = sys.argv[1], sys.argv[2]
    output = subprocess.run(
        # Repetitions of the benchmarks interleaved at random, so that a busy moment of the shared
        # machine slows them alike instead of one of them.
        [program, "--benchmark_format=json", f"--benchmark_repetitions={REPETITIONS}",
         "--benchmark_enable_random_interleaving=true", "--benchmark_report_aggregates_only=true"],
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
        f"through the converter's own call (median of {REPETITIONS} repetitions, interleaved):\n\n"
        "| Window run | Converter run | Window / converter |\n|---:|---:|---:|\n"
        f"| {window:.1f} ms | {converter:.1f} ms | {ratio:.2f} |\n\n"
        f"- window / converter {ratio:.2f} <= 2: {verdict}\n")
    waypoints_page = medians["BM_WindowRunOnPage/Waypoints"]
    flight_page = medians["BM_WindowRunOnPage/Flight"]
    drawing = medians["BM_FlightPicturesDraw"]
    page_ratio = flight_page / waypoints_page
    text += (
        "\n### The Flight page\n\n"
        "The same window run with the page Flight shown (summary grid filled, both pictures laid out\n"
        "and painted anew for the new route) against the run with the page Waypoints shown, and the\n"
        "pictures of that plan drawn on their own (laid out and painted at 960 x 690 pixels, their\n"
        f"size in a window of 1280 x 800), medians of {REPETITIONS} repetitions:\n\n"
        "| Waypoints page | Flight page | Flight / Waypoints | Pictures drawn |\n"
        "|---:|---:|---:|---:|\n"
        f"| {waypoints_page:.1f} ms | {flight_page:.1f} ms | {page_ratio:.2f} | {drawing:.1f} ms |\n\n"
        f"- Flight / Waypoints {page_ratio:.2f} <= 1.3: "
        f"{'met' if page_ratio <= 1.3 else '**missed**'}\n"
        f"- pictures drawn in {drawing:.1f} ms < 50 ms: "
        f"{'met' if drawing < 50 else '**missed**'}\n")
    with open(table, "a", encoding="utf-8") as out:
        out.write(text)
    print(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
