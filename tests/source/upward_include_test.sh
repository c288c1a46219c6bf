#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The floor check must fail on an include that points up, and pass on one that points down; the
# benchmarks and fuzz targets are held to what they declare, Qt only in the window's benchmark;
# in the core and the terrain, only the edges' sources may call into files/ or the system.
set -u
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{files,terrain,app,bench,fuzz,tests/support} "$tree"/conversion/{text,reading,model,output,run}
printf '#include "files/x.h"\n' > "$tree/conversion/run/conversion_run.cpp"
printf '#include <sys/mman.h>\n#include "files/mapped_file.h"\n' > "$tree/terrain/terrain_tile.cpp"
printf '#include "files/file_descriptor.h"\n#include <zip.h>\n' > "$tree/terrain/zipped_tile.cpp"
printf '#pragma once\n' > "$tree/app/main_window.h"
printf '#include <QApplication>\n#include "app/main_window.h"\n' > "$tree/bench/window_run_bench.cpp"
printf '#include "conversion/run/conversion_run.h"\n' > "$tree/bench/conversion_run_bench.cpp"
printf '#include "support/checker.h"\n#include "terrain/terrain_tiles.h"\n' > "$tree/fuzz/run_fuzz.cpp"
printf '#pragma once\n#include <string>\n' > "$tree/tests/support/checker.h"
printf '#include <QImage>\n' > "$tree/tests/support/picture.h"
out=$(bash "$check" "$tree") || { echo "FAIL: includes that keep to their floors were refused: $out"; exit 1; }

# Each case: a file, its content, and the report expected for it.
cases=(
    'conversion/model/up.cpp|#include "app/main_window.h"|conversion/model/up.cpp: the conversion/model floor includes "app/main_window.h"'
    'conversion/reading/up.cpp|#include "conversion/model/plan_model.h"|conversion/reading/up.cpp: the conversion/reading floor includes "conversion/model/plan_model.h"'
    'conversion/model/leg_step.cpp|#include "files/x.h"|conversion/model/leg_step.cpp: the pure part of the core calls into files'
    'conversion/output/plan_text.cpp|#include <fstream>|conversion/output/plan_text.cpp: the pure part of the core calls into files'
    'terrain/tile_key.cpp|#include "files/x.h"|terrain/tile_key.cpp: the pure part of the terrain calls into files'
    'terrain/post_grid.cpp|#include <zip.h>|terrain/post_grid.cpp: the pure part of the terrain calls into files'
    'terrain/terrain_tiles.cpp|int f() { return ::open("x", 0); }|terrain/terrain_tiles.cpp: the pure part of the terrain calls into files'
    'bench/plan_reader_bench.cpp|#include <QString>|the bench floor includes Qt'
    'bench/leg_step_bench.cpp|#include "app/main_window.h"|bench/leg_step_bench.cpp: the bench floor includes "app/main_window.h"'
    'fuzz/plan_fuzz.cpp|#include <QByteArray>|the fuzz floor includes Qt'
    'fuzz/kml_fuzz.cpp|#include "support/picture.h"|fuzz/kml_fuzz.cpp: the fuzz floor builds with "support/picture.h", which includes Qt'
    'conversion/text/checked.cpp|#include "support/checker.h"|conversion/text/checked.cpp: the conversion/text floor includes "support/checker.h"'
)
for case in "${cases[@]}"; do
    IFS='|' read -r file content report <<<"$case"
    printf '%s\n' "$content" > "$tree/$file"
    out=$(bash "$check" "$tree") && { echo "FAIL: $file passed with: $content"; exit 1; }
    grep -qF "$report" <<<"$out" || { echo "FAIL: for $file, unexpected report: $out"; exit 1; }
    rm "$tree/$file"
done
echo "ok"
