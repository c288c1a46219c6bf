// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/libzip_library.h"

#include <dlfcn.h>

#include <optional>

namespace wayquill {
namespace {

template <typename Function>
bool bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

std::optional<LibZip> load() {
    // The library's name comes from the build (the SONAME of the libzip it was built against),
    // never from the environment or the input.
    void* library = ::dlopen(WAYQUILL_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) return std::nullopt;
    LibZip zip;
    const bool bound =
        bind(library, "zip_fdopen", zip.fdopen) && bind(library, "zip_discard", zip.discard) &&
        bind(library, "zip_get_num_entries", zip.getNumEntries) &&
        bind(library, "zip_get_name", zip.getName) &&
        bind(library, "zip_stat_init", zip.statInit) &&
        bind(library, "zip_stat_index", zip.statIndex) &&
        bind(library, "zip_fopen_index", zip.fopenIndex) && bind(library, "zip_fread", zip.fread) &&
        bind(library, "zip_fclose", zip.fclose);
    if (!bound) return std::nullopt;
    return zip;
}

}  // namespace

const LibZip* libZip() {
    // Loaded once, on first use, by whichever thread gets there first.
    static const std::optional<LibZip> loaded = load();
    return loaded ? &*loaded : nullptr;
}

}  // namespace wayquill
