// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/model_module_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace wayquill {
namespace {

constexpr const char* kModuleName = "wayquill-gdal.so";

template <typename Function>
bool bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// The folder of the running program, from the kernel: nothing the input or the environment sets.
std::string programFolder() {
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(length));
    return path.substr(0, path.find_last_of('/'));
}

std::optional<ModelModule> bound(void* library) {
    using Version = decltype(&::wayquill_model_module_version);
    Version version = nullptr;
    ModelModule module;
    if (!bind(library, "wayquill_model_module_version", version) ||
        version() != WAYQUILL_MODEL_MODULE_VERSION ||
        !bind(library, "wayquill_model_open", module.open) ||
        !bind(library, "wayquill_model_close", module.close) ||
        !bind(library, "wayquill_model_place", module.place) ||
        !bind(library, "wayquill_model_read", module.read))
        return std::nullopt;
    return module;
}

std::optional<ModelModule> load() {
    const std::string folder = programFolder();
    if (folder.empty()) return std::nullopt;
    // Beside the program (the build tree's tests), then where an install puts it.
    for (const std::string& place :
         {folder + "/" + kModuleName,
          folder + "/" WAYQUILL_MODEL_MODULE_FROM_BIN "/" + kModuleName}) {
        if (::access(place.c_str(), R_OK) != 0) continue;
        void* library = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!library) continue;
        if (std::optional<ModelModule> module = bound(library)) return module;
    }
    return std::nullopt;
}

}  // namespace

const ModelModule* modelModule() {
    // Loaded once, on first use, by whichever thread gets there first.
    static const std::optional<ModelModule> loaded = load();
    return loaded ? &*loaded : nullptr;
}

}  // namespace wayquill
