#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary DESTDIR and checks what landed there.
# Usage: install_test.sh BUILD_DIR WITH_WINDOW(0|1)
source "$(dirname "$0")/test_lib.sh"
build=$1 window=$2
scratchFolder
DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr > "$scratch/install.log" ||
    { cat "$scratch/install.log"; fail "cmake --install failed"; }
prefix=$scratch/root/usr

diff -u <(expectedFiles "$window") <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) ||
    fail "installed files differ from installed_files.txt (-: expected, +: installed)"

[[ $("$prefix/bin/wayquill-convert" --version) == "Wayquill 1.0 (2020-03-07)" ]] ||
    fail "the installed converter does not run"
for page in "$prefix"/share/man/man1/*.gz; do
    gzip -t "$page" || fail "$page is not gzip data"
done

if [[ $window == 1 ]]; then
    [[ -x $prefix/bin/wayquill ]] || fail "bin/wayquill is not executable"
    desktop=$prefix/share/applications/wayquill.desktop
    desktop-file-validate "$desktop" || fail "installed desktop entry does not validate"
    # The menu entry must find its program and its icon in the installed tree.
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [[ -x $prefix/bin/$exec_name ]] || fail "Exec=$exec_name names no installed program"
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [[ -f $prefix/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "Icon=$icon has no scalable icon"
    for png in "$prefix"/share/icons/hicolor/*x*/apps/"$icon".png; do
        folder=$(basename "$(dirname "$(dirname "$png")")")
        [[ $(pngSize "$png") == "$folder" ]] || fail "$png is $(pngSize "$png"), not $folder"
    done
    metainfo=$prefix/share/metainfo/org.wayquill.Wayquill.metainfo.xml
    appstreamcli validate --no-net "$metainfo" || fail "installed metainfo does not validate"
    grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
        fail "the metainfo does not launch the installed desktop entry"
fi
echo "install into DESTDIR: ok"
