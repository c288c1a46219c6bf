#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Shows that two converters give the same outputs, byte for byte: every plan under tests/data and
# examples and a few hundred generated ones (seeded, so the same every time: sound plans near a
# small synthetic terrain folder, and plans with numbers as strings, with commas, huge, tiny and
# negative, missing members, wrong types, broken syntax, deep nesting, unicode and control
# characters), each run through both converters in every mode: heights above takeoff (without and
# with the terrain folder) and above sea level (typed takeoff elevation 512.3, and from the
# terrain), GPX alone and GPX with KML, without trackpoints and with them at 1, 3 and 10 m, printing
# every table and the status. Each run gets its own copy of the plan's folder; the files written,
# standard output, standard error (run folder shown as RUN) and the exit status are compared.
# Prints a summary line and the first differences; exits 1 when any run differs.
# A tool for developers, not a test of the build.
# Usage: compare-converters.sh OLD_CONVERTER NEW_CONVERTER [WORKDIR]
#   WORKDIR (default: a new temporary folder, removed at the end unless runs differ) keeps the
#   generated plans, the terrain folder and the differences (diffs/PLAN.MODE). Environment: PLANS (generated plans, default 300),
#   SEED (default 26), JOBS (parallel runs, default 2), SHOW (differences shown, default 5).
set -euo pipefail

if [[ $# -lt 2 || $# -gt 3 ]]; then
    echo "usage: $0 OLD_CONVERTER NEW_CONVERTER [WORKDIR]" >&2
    exit 2
fi
old=$(realpath "$1")
new=$(realpath "$2")
for converter in "$old" "$new"; do
    [[ -x "$converter" ]] || { echo "$0: not an executable: $converter" >&2; exit 2; }
done
repo=$(cd "$(dirname "$0")/.." && pwd)
if [[ $# -eq 3 ]]; then
    work=$(mkdir -p "$3" && realpath "$3")
    rm -rf "${work:?}/plans" "$work/runs" "$work/diffs" "$work/terrain" "$work/results"
else
    work=$(mktemp -d)
    # Removed at the end, unless runs differ: then their differences stay for reading.
    finish() {
        local status=$?
        if [[ $status -eq 1 ]]; then echo "kept: $work"; else rm -rf "$work"; fi
    }
    trap finish EXIT
fi
mkdir -p "$work/plans" "$work/runs" "$work/diffs" "$work/terrain"

# The terrain folder and the generated plans, one folder per plan.
python3 - "$work" "${PLANS:-300}" "${SEED:-26}" <<'PYTHON'
import array
import math
import random
import sys
import zipfile
from pathlib import Path

work, count, seed = Path(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
rng = random.Random(seed)
SIDE = 1201


def tile_bytes(height):
    posts = array.array("h", (height(row, column) for row in range(SIDE) for column in range(SIDE)))
    if sys.byteorder == "little":
        posts.byteswap()  # HGT posts are big-endian
    return posts.tobytes()


def hills(row, column):
    return int(600 + 250 * math.sin(row / 97.0) + 180 * math.cos(column / 61.0) + (row * column) % 7)


def spotted(row, column):  # voids and heights no ground has, in patches
    if 300 <= row < 420 and 300 <= column < 420:
        return -32768
    if 700 <= row < 760 and 100 <= column < 160:
        return 32767 if (row + column) % 2 else -32767
    return hills(row, column) + 400


terrain = work / "terrain"
(terrain / "N46E007.hgt").write_bytes(tile_bytes(hills))
with zipfile.ZipFile(terrain / "N46E008.hgt.zip", "w", zipfile.ZIP_DEFLATED) as archive:
    archive.writestr("N46E008.hgt", tile_bytes(lambda r, c: hills(c, r) - 150))
(terrain / "N47E007.hgt").write_bytes(tile_bytes(spotted))
(terrain / "N47E008.hgt").write_bytes(b"\x01" * (2 * SIDE * SIDE - 2))  # one post short
(terrain / "N45E007.hgt.zip").write_bytes(b"PK\x03\x04 no zip at all")
# N45E008 and N46E006 are missing: plans reach them too.


class Raw:
    """A token written as it stands: numbers in every form, bare words, broken syntax."""

    def __init__(self, text):
        self.text = text


class Obj:
    """An object: its members as (name, value) pairs, in order, names repeated at will."""

    def __init__(self, members):
        self.members = list(members)


def number_text(value):
    return Raw(repr(value) if isinstance(value, float) else str(value))


def quoted(text, quote='"'):
    out = [quote]
    for ch in text:
        if ch == quote or ch == "\\":
            out.append("\\" + ch)
        elif ch == "\n":
            out.append("\\n")
        elif ch == "\r":
            out.append("\\r")
        else:
            out.append(ch)
    out.append(quote)
    return "".join(out)


def dump(value, style):
    """The plan text of value in the dialect: quotes, bare names, literal case, blanks."""
    if isinstance(value, Raw):
        return value.text
    if value is None:
        return style["null"]
    if value is True:
        return style["true"]
    if value is False:
        return style["false"]
    if isinstance(value, (int, float)):
        return number_text(value).text
    if isinstance(value, str):
        return quoted(value, style["quote"])
    gap = style["gap"]
    if isinstance(value, list):
        return "[" + ("," + gap).join(dump(each, style) for each in value) + "]"
    members = []
    for name, each in value.members:
        if style["bare"] and name.isidentifier() and name.lower() not in ("true", "false", "null"):
            key = name
        else:
            key = quoted(name, style["quote"])
        members.append(key + ":" + gap + dump(each, style))
    return "{" + ("," + gap + style["newline"]).join(members) + "}"


def style_of(kind):
    style = {"quote": '"', "bare": False, "null": "null", "true": "true", "false": "false",
             "gap": " ", "newline": "\n"}
    if kind == "dialect":
        style.update(quote=rng.choice(['"', "'"]), bare=rng.random() < 0.5,
                     null=rng.choice(["null", "NULL", "Null"]), true=rng.choice(["true", "TRUE", "True"]),
                     false=rng.choice(["false", "FALSE", "fAlSe"]), gap=rng.choice(["", " ", "\t"]),
                     newline=rng.choice(["\n", "\r\n", "\r", ""]))
    return style


# Where plans lie: mostly over the tiles, some at the edges of the known world.
ORIGINS = [(46.2, 7.3), (46.7, 8.4), (47.3, 7.5), (47.5, 8.5), (45.5, 7.5), (45.2, 8.2),
           (46.5, 6.999), (47.999, 7.999), (0.0, 0.0), (89.99, 179.99), (-45.0, -179.999)]


def odd_number():
    return rng.choice([
        Raw("1e20"), Raw("-1e20"), Raw("1e-320"), Raw("-0.0"), Raw("0"), Raw(".5"), Raw("-.5"),
        Raw("1234567890123456789"), Raw("18446744073709551615"), Raw("-9223372036854775808"),
        Raw("9223372036854775808"), Raw("1e308"), Raw("-1e308"), Raw("4.9e-324"), Raw("1E3"),
        Raw("12.5e+1"), Raw("999999999999999872"), Raw("1e18"), Raw("1e17"), Raw("0.05"),
        Raw("2.675"), Raw("-12.25"), Raw("0.15"), Raw("1e400"), Raw("00012"), Raw("1.5e"),
        "12,5", "1,2,3", " 12", "12 ", "1e3", "-0", "+5", "5.", ".5", "abc", "", "nan", "INF",
        "Infinity", "1234567890123456789", "1e20", "0x10", "\t7\n", "1e-320", True, False, None,
        [], [1], Obj([("a", 1)]),
    ])


def maybe_odd(value, chance):
    return odd_number() if rng.random() < chance else value


def stringy(value):
    """A number written as a string, with a decimal comma now and then."""
    text = repr(value) if isinstance(value, float) else str(value)
    return text.replace(".", ",", 1) if rng.random() < 0.3 else text


def odd_text():
    return rng.choice([
        "Tom & Jerry <2>", "\u00e9t\u00e9 \u2014 \U0001F681", "\x01\x02\x7f", "tab\there",
        "\ufffe\uffff", "]]>", "line\nbreak", "quote\"'", "\\", "", " ", "\u0000",
        Raw('"\\ud83d\\ude01"'), Raw('"\\ud800 alone"'), Raw('"\\u00e9\\/\\b\\f"'),
        Raw('"bad \udcff\udcfe bytes"'), Raw('"over\udcc0\udcaflong"'),
    ])


def waypoint(at, altitude, odd):
    lat, lon = at
    members = [
        ("latitude", lat), ("longitude", lon), ("altitude", altitude),
        ("speed", rng.choice([5, 8.5, 0, -3, "7", "fast", 12])),
        ("yaw", rng.uniform(-180, 360)), ("lastYaw", rng.choice([0, 90.25, -45])),
        ("continue", rng.choice([True, False, "yes"])),
        ("followPOI", rng.choice([False, True, 0, "no"])),
    ]
    if rng.random() < 0.2:
        members.append(("test", rng.choice([7, None, [], "t"])))
    members.append(("follow", rng.choice([0, 1, "x"])))
    if rng.random() < 0.6:
        actions = []
        for _ in range(rng.randint(0, 3)):
            action = [("type", rng.choice(["VIDEO_START", "PHOTO", "TILT", 3]))]
            if rng.random() < 0.7:
                action.append(("angle", rng.choice([45, -90.5, "12"])))
            if rng.random() < 0.5:
                action.append(("speed", rng.choice([2, "3"])))
            if rng.random() < 0.15:
                action = action[1:]  # no type
            actions.append(Obj(action) if rng.random() < 0.9 else rng.choice([1, "x", None]))
        members.append(("actions", actions))
    if odd:
        members = mutate_members(members)
    return Obj(members)


def mutate_members(members):
    members = list(members)
    for _ in range(rng.randint(1, 3)):
        pick = rng.randrange(len(members))
        name, value = members[pick]
        roll = rng.random()
        if roll < 0.25:
            del members[pick]  # a missing member
            if not members:
                break
        elif roll < 0.5:
            members[pick] = (name, rng.choice([None, [], Obj([("x", 1)]), True, "text"]))
        elif roll < 0.8:
            members[pick] = (name, odd_number())
        elif isinstance(value, (int, float)) and not isinstance(value, bool):
            members[pick] = (name, stringy(value))
        else:
            members.insert(pick, (name, odd_number()))  # the later one is read
    return members


def route(origin, count, near_limit=False):
    lat, lon = origin
    points = []
    altitude = rng.uniform(20, 150)
    for _ in range(count):
        points.append((round(lat, rng.choice([4, 6, 7, 9])), round(lon, rng.choice([4, 6, 7, 9])),
                       round(altitude, rng.choice([0, 1, 2]))))
        lat = max(-90.0, min(90.0, lat + rng.uniform(-0.002, 0.002)))
        lon = lon + rng.uniform(-0.003, 0.003)
        if lon > 180.0:
            lon -= 360.0
        altitude = max(-40.0, min(400.0, altitude + rng.uniform(-30, 30)))
    if near_limit:  # heights just below 10^18, close together: legs of a few hundred metres
        base = 999999999999998976.0 - rng.choice([0, 512, 4096, 10**6])
        points = [(p[0], p[1], base + 128.0 * rng.randint(0, 6)) for p in points]
    return points


def plan(kind):
    odd = kind in ("odd", "syntax", "dialect")
    origin = rng.choice(ORIGINS[:6] if rng.random() < 0.8 else ORIGINS)
    meta = [
        ("title", odd_text() if odd and rng.random() < 0.5 else rng.choice(["Survey", "Mast", "Tour 3"])),
        ("version", rng.choice([1, "2", 1.5, True])),
        ("date", rng.choice([1583580000000, 1600000000999, "1583580000000", -1500, 1583580000999.5,
                             253402300800000, 1e300])),
        ("product", rng.choice(["ANAFI", "X1", "", "Drone <&>"])),
        ("uuid", "5f0c8a4e-2b1d-4c7e-9a53-0d6f1e2b3c4d"),
        ("zoomLevel", rng.choice([17, "15.5", True, 3.25])),
        ("rotation", rng.choice([0, 12.5])),
        ("tilt", rng.choice([0, "7"])),
        ("mapType", "satellite"),
        ("progressive_course_activated", rng.choice([False, "no", 1])),
        ("dirty", rng.choice([False, True, "FALSE"])),
    ]
    takeoff = [Obj([("type", rng.choice(["CAM", 1])), ("cameraId", rng.choice(["0", 3])),
                    ("resolution", rng.choice(["4K", 1080])), ("fps", rng.choice([30, "29.97"]))])
               for _ in range(rng.randint(0, 2))]
    pois = []
    for _ in range(rng.randint(0, 4)):
        poi = [("latitude", origin[0] + rng.uniform(-0.01, 0.01)),
               ("longitude", origin[1] + rng.uniform(-0.01, 0.01)),
               ("altitude", odd_number() if rng.random() < 0.4 else rng.choice([25, 50.5, "12,5", 0])),
               ("color", rng.choice(["red", "#ff0000", 7]))]
        pois.append(Obj(mutate_members(poi) if odd and rng.random() < 0.4 else poi))
    near_limit = kind == "limit"
    points = route(origin, rng.randint(0, 12) if kind != "empty" else 0, near_limit)
    waypoints = []
    for lat, lon, altitude in points:
        value_lat, value_lon, value_alt = lat, lon, altitude
        if kind == "strings":
            value_lat, value_lon, value_alt = (stringy(v) if rng.random() < 0.5 else v
                                               for v in (lat, lon, altitude))
        waypoints.append(waypoint((value_lat, value_lon), value_alt, odd and rng.random() < 0.3))
    inner = []
    if takeoff or rng.random() < 0.5:
        inner.append(("takeoff", takeoff))
    if pois or rng.random() < 0.5:
        inner.append(("poi", pois))
    inner.append(("wayPoints", waypoints if rng.random() < 0.95 or not waypoints
                  else Obj((str(i), w) for i, w in enumerate(waypoints))))
    members = meta + [("plan", Obj(inner))]
    if odd:
        members = mutate_members(members) if rng.random() < 0.5 else members
        if rng.random() < 0.15:
            members[-1] = ("plan", rng.choice(["none", None, 3, [1, 2]]))
    return Obj(members)


def syntax_break(text):
    roll = rng.random()
    if roll < 0.2:
        return text[: rng.randrange(len(text))]  # cut anywhere
    at = rng.randrange(len(text))
    if roll < 0.4:
        return text[:at] + rng.choice([",", ":", "}", "]", "/", "+", "\ufeff", "'", '"', "\\", "@"]) + text[at:]
    if roll < 0.55:
        return text.replace("]", ",]", 1) if rng.random() < 0.5 else text.replace("}", ",}", 1)
    if roll < 0.7:
        return text[:at] + text[at + 1:]
    if roll < 0.8:
        return "\ufeff" + text
    if roll < 0.9:
        return text + rng.choice([" trailing words", "{", "]]]"])
    return text.replace(":", ": :", 1)


def deep(levels):
    return '{"title": "deep", "plan": {"poi": ' + "[" * levels + "]" * levels + "}}"


planned = work / "plans"
kinds = ["sound"] * 30 + ["dialect"] * 12 + ["strings"] * 12 + ["odd"] * 28 + ["syntax"] * 12 + \
        ["limit"] * 4 + ["empty"] * 2
for index in range(count):
    kind = rng.choice(kinds)
    folder = planned / f"gen-{kind}-{index:03d}"
    folder.mkdir()
    style = style_of(kind)
    text = dump(plan(kind), style)
    if kind == "syntax":
        text = syntax_break(text)
    (folder / "plan.json").write_bytes(text.encode("utf-8", "surrogateescape"))
for name, text in [("deep-1000", deep(998)), ("deep-1001", deep(999)), ("deep-5000", deep(5000)),
                   ("blank", " \r\n\t "), ("empty", ""), ("colon", ":"),
                   ("nul", '{"title": "a\x00b"}'), ("lone-surrogate", '{"title": "\\udc00"}')]:
    folder = planned / f"gen-edge-{name}"
    folder.mkdir()
    (folder / "plan.json").write_bytes(text.encode("utf-8"))
PYTHON

# The plans kept in the repository, each in a folder of its own under its own name.
index=0
while IFS= read -r -d '' file; do
    case "$file" in *~*|*.args|*.xsd|*.md) continue ;; esac
    # A .gpx or .kml file is a plan only among the failure cases (a plan named x.gpx).
    if [[ "$file" == *.gpx || "$file" == *.kml ]] && [[ "$file" != */golden-failures/* ]]; then
        continue
    fi
    folder="$work/plans/repo-$(printf %03d "$index")"
    mkdir "$folder"
    cp "$file" "$folder/"
    index=$((index + 1))
done < <(find "$repo/tests/data" "$repo/examples" -type f -print0 | sort -z)

# Every plan through both converters in every mode: heights, formats and trackpoints, each run
# printing every table and the status. Python runs them: a shell would spend more time starting
# the helpers of each run than the converters take.
python3 - "$work" "$old" "$new" "${JOBS:-2}" "${SHOW:-5}" <<'PYTHON'
import concurrent.futures
import difflib
import os
import shutil
import subprocess
import sys
import time
from pathlib import Path

work, old, new = Path(sys.argv[1]), sys.argv[2], sys.argv[3]
jobs, show = int(sys.argv[4]), int(sys.argv[5])
terrain = str(work / "terrain")
heights = [[], [f"--terrain={terrain}"], ["--heights=sea-level", "--takeoff-elevation=512.3"],
           ["--heights=sea-level", f"--terrain={terrain}"]]
formats = [["-f", "gpx"], ["-f", "gpx,kml"]]
tracks = [[], ["-t", "-r", "1"], ["-t", "-r", "3"], ["-t", "-r", "10"]]
prints = ["-p", "meta", "-p", "points", "-p", "waypoints", "-p", "status", "-p", "summary"]
modes = [h + f + t + prints for h in heights for f in formats for t in tracks]
plans = sorted(p.name for p in (work / "plans").iterdir())


def run_side(converter, plan, mode, run):
    """The plan's folder copied to `run`, the converter run there; what it left and said."""
    shutil.copytree(work / "plans" / plan, run)
    name = next(run.iterdir()).name
    done = subprocess.run([converter] + mode + [name], cwd=run, stdin=subprocess.DEVNULL,
                          capture_output=True)
    files = {}
    for path in sorted(run.rglob("*")):
        files[str(path.relative_to(run))] = path.read_bytes() if path.is_file() else b"<folder>"
    shutil.rmtree(run)
    err = done.stderr.replace(str(run).encode(), b"RUN")
    return {"files": files, "stdout": done.stdout, "stderr": err,
            "exit": str(done.returncode).encode() + b"\n"}


def unified(what, first, second):
    lines = difflib.unified_diff(first.decode("utf-8", "replace").splitlines(keepends=True),
                                 second.decode("utf-8", "replace").splitlines(keepends=True),
                                 f"old/{what}", f"new/{what}", n=1)
    return "".join(lines)


def compare(plan, number):
    mode = modes[number]
    base = work / "runs" / f"{plan}.{number}"
    sides = [run_side(converter, plan, mode, Path(f"{base}.{side}"))
             for converter, side in ((old, "old"), (new, "new"))]
    report = []
    a, b = sides
    for name in sorted(set(a["files"]) | set(b["files"])):
        first, second = a["files"].get(name), b["files"].get(name)
        if first != second:
            if first is None or second is None:
                report.append(f"only {'new' if first is None else 'old'} wrote {name}\n")
            else:
                report.append(unified(name, first, second))
    for stream in ("stdout", "stderr", "exit"):
        if a[stream] != b[stream]:
            report.append(unified(stream, a[stream], b[stream]))
    if not report:
        return None
    text = "".join(report)
    if len(text) > 6000:
        text = text[:6000] + "\n[... cut]\n"
    return f"=== {plan}, mode {number}: {' '.join(mode)}\n{text}"


started = time.monotonic()
tasks = [(plan, number) for plan in plans for number in range(len(modes))]
differences = {}
with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    for (plan, number), report in zip(tasks, pool.map(lambda task: compare(*task), tasks)):
        if report:
            differences[(plan, number)] = report
            (work / "diffs" / f"{plan}.{number}").write_text(report)
elapsed = time.monotonic() - started
print(f"compare-converters: {len(tasks)} runs ({len(plans)} plans x {len(modes)} modes, each by "
      f"both converters), {len(differences)} differing, in {elapsed:.0f} s")
if differences:
    print("differing runs by mode:")
    for number in range(len(modes)):
        times = sum(1 for key in differences if key[1] == number)
        if times:
            print(f"  {times:4} x {' '.join(modes[number][:-len(prints)]) or '(takeoff, gpx)'}")
    print("differing runs by plan:")
    for plan in plans:
        times = sum(1 for key in differences if key[0] == plan)
        if times:
            print(f"  {times:4} x {plan}")
    print(f"the first differences (all in {work / 'diffs'}):")
    for key in list(differences)[:show]:
        print("\n".join(differences[key].splitlines()[:40]))
    sys.exit(1)
PYTHON
