#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's command line, through the real program: help, version and usage errors are answered
# without a display; a plan named on it is converted once the window is up.
# Usage: command_line_test.sh WAYQUILL PLAN
set -euo pipefail
wayquill=$1 plan=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
scratch=$(mktemp -d)
window=
cleanup() {
    [[ -z $window ]] || kill "$window" 2> /dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# No display at all: the window system would refuse to start.
headless() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$wayquill" "$@"; }

for option in -v --version; do
    [[ $(headless "$option") == "Wayquill 1.0 (2020-03-07)" ]] || fail "$option"
done
for option in -h --help; do
    help=$(headless "$option") || fail "$option exits with $?"
    grep -q '^Usage: .*wayquill \[options\] \[PLAN\]\.\.\.$' <<< "$help" || fail "$option: $help"
    grep -q -- '-v, --version' <<< "$help" || fail "$option does not list --version"
done
status=0
headless --no-such-option tour.json 2> "$scratch/errors" || status=$?
[[ $status == 1 ]] || fail "an unknown option exits with $status"
grep -q "Unknown option 'no-such-option'" "$scratch/errors" || fail "unknown option: $(cat "$scratch/errors")"

# A plan named relative to the working folder: its GPX file appears beside it, converted with the
# options stored in the settings file in HOME (a trackpoint every metre).
mkdir "$scratch/home" "$scratch/plans"
cp "$plan" "$scratch/plans/tour.json"
echo '<CONFIG><TApplication><Form1 cbTrkpt_Checked="1" speRate_Value="1"/></TApplication></CONFIG>' \
    > "$scratch/home/.wayquill"
(cd "$scratch/plans" && HOME=$scratch/home QT_QPA_PLATFORM=offscreen exec "$wayquill" tour.json) \
    > "$scratch/window.log" 2>&1 &
window=$!
for _ in $(seq 300); do
    [[ -s $scratch/plans/tour.gpx ]] && break
    kill -0 "$window" 2> /dev/null || fail "the window ended: $(cat "$scratch/window.log")"
    sleep 0.1
done
[[ -s $scratch/plans/tour.gpx ]] || fail "no tour.gpx after 30 s"
grep -q '<trkpt ' "$scratch/plans/tour.gpx" || fail "tour.gpx holds no track"
positions=$(grep -c '"latitude"' "$plan")
trackpoints=$(grep -c '<trkpt ' "$scratch/plans/tour.gpx")
((trackpoints > 2 * positions)) || fail "$trackpoints trackpoints: the stored options were not read"
echo "window command line: ok"
