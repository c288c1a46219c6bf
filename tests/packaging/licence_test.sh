#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One licence everywhere: GPL 3 or later in LICENSE (the full text), the package's copyright file,
# the metainfo, and an SPDX identifier in the first lines of every source file.
# Usage: licence_test.sh SOURCE_DIR
source "$(dirname "$0")/test_lib.sh"
source=$1
gpl=/usr/share/common-licenses/GPL-3
if [[ -f $gpl ]]; then
    cmp -s "$gpl" "$source/LICENSE" || fail "LICENSE is not the text of $gpl"
else
    grep -q 'GNU GENERAL PUBLIC LICENSE' "$source/LICENSE" && grep -q 'Version 3, 29 June 2007' "$source/LICENSE" ||
        fail "LICENSE is not the GPL, version 3"
fi

copyright=$source/packaging/copyright
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format 1.0"
# The Files paragraph names the licence; a stand-alone paragraph of that name holds its text.
grep -A3 '^Files: \*$' "$copyright" | grep -qx 'License: GPL-3+' || fail "Files: * is not under GPL-3+"
[[ $(grep -cx 'License: GPL-3+' "$copyright") == 2 ]] || fail "no stand-alone License: GPL-3+ paragraph"
grep -q 'either version 3 of the License, or' "$copyright" || fail "the copyright file lacks the 'or later' text"
grep -qF '/usr/share/common-licenses/GPL-3' "$copyright" || fail "the copyright file does not point at the full text"

grep -q '<project_license>GPL-3.0-or-later</project_license>' "$source/packaging/org.wayquill.Wayquill.metainfo.xml.in" ||
    fail "the metainfo names another project licence"

bash "$source/scripts/add-spdx-identifiers.sh" --check ||
    fail "source files without an SPDX identifier (scripts/add-spdx-identifiers.sh adds it)"
echo "licence: ok"
