#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence's SPDX identifier into the first lines of every source file that lacks it:
# C++ files, CMake files, the Makefile, scripts and man pages (not the data: plans, GPX files,
# golden files, pictures). With --check it only lists the files that lack it, and fails if any do.
# Usage: scripts/add-spdx-identifiers.sh [--check]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
identifier='SPDX-License-Identifier: GPL-3.0-or-later'
check=0
[[ ${1:-} == --check ]] && check=1

# The files of the source tree: what git knows (tracked or new, not ignored), else every file
# outside the build folders.
sourceTreeFiles() {
    if git -C "$root" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
        git -C "$root" ls-files --cached --others --exclude-standard
    else
        (cd "$root" && find . \( -name .git -o -name 'build*' -o -name out \) -prune -o -type f -print |
            sed 's|^\./||')
    fi
}

# The comment form of the identifier for a file, in $comment; empty for a file that is no source.
commentFor() {
    comment=
    case $1 in
        tests/data/* | examples/* | fuzz/corpus/* | docs/*) ;;
        *.cpp | *.h | *.h.in) comment="// $identifier" ;;
        CMakeLists.txt | */CMakeLists.txt | *.cmake | Makefile | *.sh | *.py | .ci/run) comment="# $identifier" ;;
        packaging/man/*.[1-9]) comment=".\\\" $identifier" ;;
    esac
}

# Whether the identifier stands in the file's first three lines.
hasIdentifier() {
    local line count=0
    while ((count++ < 3)) && IFS= read -r line; do
        [[ $line == *"$identifier"* ]] && return 0
    done < "$1"
    return 1
}

missing=0
while IFS= read -r file; do
    commentFor "$file"
    [[ -n $comment && -f $root/$file ]] || continue
    hasIdentifier "$root/$file" && continue
    missing=1
    if [[ $check == 1 ]]; then
        echo "no SPDX identifier: $file"
        continue
    fi
    # After a "#!" line, which must stay first; otherwise as the first line. Rewritten in place,
    # so the file keeps its permissions.
    rewritten=$(mktemp)
    if head -n 1 "$root/$file" | grep -q '^#!'; then
        { head -n 1 "$root/$file"; printf '%s\n' "$comment"; tail -n +2 "$root/$file"; } > "$rewritten"
    else
        { printf '%s\n' "$comment"; cat "$root/$file"; } > "$rewritten"
    fi
    cat "$rewritten" > "$root/$file"
    rm -f "$rewritten"
    echo "added: $file"
done < <(sourceTreeFiles | LC_ALL=C sort)
[[ $check == 0 || $missing == 0 ]]
