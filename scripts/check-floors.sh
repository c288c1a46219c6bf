#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a library includes a header of a floor above it (or of one beside it that it does not
# build on), when a floor below the window's includes Qt, or when the pure part of the core or of
# the terrain calls into files or the system. Usage: check-floors.sh [SOURCE_ROOT]
set -u
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2

# What each floor may include besides itself: the floors it builds on. The benchmarks and the fuzz
# targets drive the core from outside; the fuzz targets check their files with the tests' support.
declare -A below=(
    [memory]=""
    [files]="memory"
    [gdal_module]=""
    [terrain]="files memory gdal_module"
    [conversion/text]="memory"
    [conversion/failures]="files terrain"
    [conversion/reading]="conversion/text conversion/failures memory"
    [conversion/model]="conversion/reading conversion/text conversion/failures terrain memory"
    [conversion/output]="conversion/model conversion/reading conversion/text conversion/failures \
terrain memory"
    [conversion/run]="conversion/output conversion/model conversion/reading conversion/text \
conversion/failures terrain files memory"
    [settings]="files memory"
    [platform]="conversion files memory"
    [cli]="conversion terrain files memory"
    [app]="platform settings conversion terrain files memory"
    [bench]="conversion terrain files memory"
    [fuzz]="conversion terrain files memory support"
)
core="conversion/text conversion/failures conversion/reading conversion/model conversion/output \
conversion/run"
qt_free="memory files gdal_module terrain $core settings cli bench fuzz"
# Sources of a Qt-free folder that drive the window: they may include Qt and these floors.
declare -A window_parts=(
    [bench/window_run_bench.cpp]="app platform settings conversion terrain files"
)

# The folder of a library that a quoted include names: a floor at the root, one of the core's
# folders, or the tests' support.
known_folder() { [ -d "$1" ] || [ -d "tests/$1" ]; }
floor_of() {
    local target=$1 top=${1%%/*}
    if [[ $top == conversion && $target == */*/* ]]; then
        local rest=${target#*/}
        echo "conversion/${rest%%/*}"
    else
        echo "$top"
    fi
}

status=0
for floor in "${!below[@]}"; do
    [ -d "$floor" ] || continue
    while IFS= read -r line; do
        file=${line%%:*}
        target=$(sed -E 's/^[^"]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"${line#*:}")
        case $target in
            ../* | */../*) echo "$file: includes \"$target\" by a relative path"; status=1; continue ;;
            */*) ;;
            *) continue ;;  # a header beside the including file
        esac
        allowed=" $floor ${window_parts[$file]-${below[$floor]}} "
        top=${target%%/*}
        target_floor=$(floor_of "$target")
        # "conversion" among a floor's allowed ones: the whole core.
        if [[ $target_floor == conversion/* && $allowed == *" conversion "* ]]; then
            target_floor=conversion
        fi
        if known_folder "$target_floor" && [[ $allowed != *" $target_floor "* ]]; then
            echo "$file: the $floor floor includes \"$target\" from $target_floor/"
            status=1
        fi
        # The tests' support that a Qt-free part builds with must be Qt-free too.
        if [[ $top == support && " $qt_free " == *" $floor "* && ! -v window_parts[$file] ]] &&
            grep -sqE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "tests/$target" "tests/${target%.h}.cpp"; then
            echo "$file: the $floor floor builds with \"$target\", which includes Qt"
            status=1
        fi
    done < <(grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$floor" --include='*.h' --include='*.cpp' --include='*.in')
    if [[ " $qt_free " == *" $floor "* ]]; then
        while IFS= read -r line; do
            [[ -v window_parts[${line%%:*}] ]] && continue
            echo "$line"
            echo "the $floor floor includes Qt"
            status=1
        done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$floor" --include='*.h' --include='*.cpp')
    fi
done

# The pure parts turn values into values: in the core, the plan's text into the files' texts; in
# the terrain, a tile's posts into heights and a position into its tile's name. Only the edges'
# own sources call into files/ or the system: the core's that read the plan and write the files,
# the terrain's that open, map and unzip the tiles. The text buffer is memory, not files: a floor
# of its own below both.
declare -A edge=(
    [conversion]="run/conversion_run.h run/conversion_run.cpp run/gpx_file.h run/gpx_file.cpp \
run/file_sink.h run/file_sink.cpp run/terrain_following_run.h run/terrain_following_run.cpp"
    [terrain]="terrain_folder.h terrain_folder.cpp terrain_tile.h terrain_tile.cpp zipped_tile.h \
zipped_tile.cpp libzip_library.h libzip_library.cpp model_module_library.h model_module_library.cpp \
model_footprints.h model_footprints.cpp"
)
declare -A pure_part=([conversion]="core" [terrain]="terrain")
system_calls='#[[:space:]]*include[[:space:]]*(<(fcntl|unistd|dirent|dlfcn|zip)\.h>|<sys/|<fstream>|<filesystem>|"files/(.*)")|getenv|std::system|popen|\<f(open|read|write)[[:space:]]*\(|(^|[^[:alnum:]_:])::(open|openat|read|write|close|mmap|stat|fstat|lstat|opendir|dlopen)[[:space:]]*\('
for part in "${!edge[@]}"; do
    [ -d "$part" ] || continue
    while IFS= read -r line; do
        file=${line%%:*}
        [[ " ${edge[$part]} " == *" ${file#"$part"/} "* ]] && continue
        # A file failure is a value that names a file (its kind and its words): the core's
        # pure part may carry and word it.
        [[ $part == conversion && $line == *'"files/file_error.h"'* ]] && continue
        echo "$file: the pure part of the ${pure_part[$part]} calls into files or the system: ${line#*:}"
        status=1
    done < <(grep -rHE "$system_calls" "$part" --include='*.h' --include='*.cpp' --include='*.in')
done
exit $status
