// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <zip.h>

namespace wayquill {

// libzip's functions that the tile reader uses, from the library loaded when the first zipped
// tile is read rather than when the program starts: libzip brings OpenSSL's libcrypto with it,
// whose loading costs every run of the converter milliseconds, and most runs read no zip. Linked
// instead, it took a run without terrain 1.7 times the CPU time on a plan of 8 waypoints and 1.3
// times on one of 2,000 (whole-process runs, paired).
struct LibZip {
    decltype(&::zip_fdopen) fdopen = nullptr;
    decltype(&::zip_discard) discard = nullptr;
    decltype(&::zip_get_num_entries) getNumEntries = nullptr;
    decltype(&::zip_get_name) getName = nullptr;
    decltype(&::zip_stat_init) statInit = nullptr;
    decltype(&::zip_stat_index) statIndex = nullptr;
    decltype(&::zip_fopen_index) fopenIndex = nullptr;
    decltype(&::zip_fread) fread = nullptr;
    decltype(&::zip_fclose) fclose = nullptr;
};

// The library, loaded on the first call and kept for the life of the process (never unloaded:
// libcrypto may have registered its clean-up at exit); nullptr when it cannot be loaded, and
// zipped tiles are then unreadable.
const LibZip* libZip();

}  // namespace wayquill
