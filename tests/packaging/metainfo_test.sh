#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metainfo validates and points at the desktop entry and the two screenshots, and
# names and sums up Wayquill in French and German too.
# Usage: metainfo_test.sh METAINFO_FILE DESKTOP_FILE
source "$(dirname "$0")/test_lib.sh"
metainfo=$1 desktop=$2
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate failed"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $(basename "$desktop")"
for picture in screenshot flight; do
    grep -Eq "<image>https?://[^<]+/docs/$picture\\.png</image>" "$metainfo" ||
        fail "the metainfo does not show docs/$picture.png"
done
for language in fr de; do
    for element in name summary; do
        grep -q "<$element xml:lang=\"$language\">[^<]" "$metainfo" ||
            fail "the metainfo has no $element in $language"
    done
done
echo "metainfo: ok"
