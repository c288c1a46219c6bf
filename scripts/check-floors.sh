#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a library includes a header of a floor above it (or of one beside it that it does not
# build on), or when a floor below the window's includes Qt. Usage: check-floors.sh [SOURCE_ROOT]
set -u
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2

# What each floor may include besides itself: the floors it builds on.
declare -A below=(
    [files]=""
    [terrain]="files"
    [conversion]="terrain files"
    [settings]="files"
    [platform]="conversion terrain files"
    [cli]="conversion terrain files"
    [app]="platform settings conversion terrain files"
)
qt_free="files terrain conversion settings cli"

status=0
for floor in "${!below[@]}"; do
    [ -d "$floor" ] || continue
    allowed=" $floor ${below[$floor]} "
    while IFS= read -r line; do
        file=${line%%:*}
        target=$(sed -E 's/^[^"]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"${line#*:}")
        case $target in
            ../* | */../*) echo "$file: includes \"$target\" by a relative path"; status=1; continue ;;
            */*) ;;
            *) continue ;;  # a header beside the including file
        esac
        top=${target%%/*}
        if [ -d "$top" ] && [[ $allowed != *" $top "* ]]; then
            echo "$file: the $floor floor includes \"$target\" from $top/"
            status=1
        fi
    done < <(grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$floor" --include='*.h' --include='*.cpp' --include='*.in')
    if [[ " $qt_free " == *" $floor "* ]]; then
        if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$floor" --include='*.h' --include='*.cpp'; then
            echo "the $floor floor includes Qt"
            status=1
        fi
    fi
done
# The core's pure part converts text to text: only the edge's own sources (reading the plan,
# writing the files) call into files/ or the system. The text buffer of files/ is memory, not
# files, and the pure part may use it; a file failure is a value that names a file (its kind and
# its words), and the pure part may carry and word it.
edge="conversion/conversion_run.h conversion/conversion_run.cpp conversion/gpx_file.h \
conversion/gpx_file.cpp conversion/file_sink.h conversion/file_sink.cpp"
system_calls='#[[:space:]]*include[[:space:]]*(<(fcntl|unistd|dirent)\.h>|<sys/|<fstream>|<filesystem>|"files/(.*)")|getenv|std::system|popen|\<f(open|read|write)[[:space:]]*\('
while IFS= read -r line; do
    file=${line%%:*}
    [[ " $edge " == *" $file "* ]] && continue
    [[ $line == *'"files/text_buffer.h"'* || $line == *'"files/file_error.h"'* ]] && continue
    echo "$file: the pure part of the core calls into files or the system: ${line#*:}"
    status=1
done < <(grep -rHE "$system_calls" conversion --include='*.h' --include='*.cpp' --include='*.in')
exit $status
