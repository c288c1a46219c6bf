// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "terrain/elevation_model.h"

namespace wayquill {

// Where the footprints of the elevation models are noted between runs:
// $XDG_CACHE_HOME/wayquill/model-footprints, or HOME/.cache/wayquill/model-footprints when
// XDG_CACHE_HOME is unset, empty or not absolute; empty when neither is known.
std::string defaultFootprintCacheFile(const char* xdgCacheHome, const char* home);
// The same from this process's environment.
std::string footprintCacheFileOfEnvironment();

// The folder as a full path without links, for the cache's keys; the name as given when it cannot
// be resolved.
std::string resolvedFolder(const std::string& folder);

// What a run noted of a model file, valid while the file keeps its size and time of change.
struct NotedModel {
    std::uintmax_t size = 0;
    std::int64_t modified_ns = 0;
    std::optional<ModelFootprint> footprint{};  // nothing: GDAL cannot read or place it
};

// The footprints of the models that earlier runs opened, keyed by the file's full path, so that a
// folder of hundreds of models does not open each at every run. A cache file that is not whole and
// well-formed is ignored as a whole; it is written whole or not at all, and a failure to write it
// only costs the next run the opening again.
class FootprintCache {
  public:
    // Reads the cache file; an empty name: a cache that keeps nothing.
    explicit FootprintCache(std::string file);

    // What is noted of the model at `path`, if its size and time of change are still those noted.
    const NotedModel* find(const std::string& path, std::uintmax_t size,
                           std::int64_t modified_ns) const;
    void note(const std::string& path, NotedModel noted);
    // Forgets what is noted of files in `folder` that `keep` says are gone.
    template <typename Keep>
    void forgetIn(const std::string& folder, Keep keep) {
        const std::string prefix = folder + "/";
        for (auto entry = noted_.begin(); entry != noted_.end();) {
            const std::string& path = entry->first;
            const bool inFolder = path.compare(0, prefix.size(), prefix) == 0 &&
                                  path.find('/', prefix.size()) == std::string::npos;
            if (inFolder && !keep(path.substr(prefix.size()))) {
                entry = noted_.erase(entry);
                changed_ = true;
            } else {
                ++entry;
            }
        }
    }
    // Writes the cache file when anything changed since it was read.
    void save();

    // The cache file's text, and the notes read from one: nothing for a text that is not whole and
    // well-formed.
    static std::string textOf(const std::map<std::string, NotedModel>& noted);
    static std::optional<std::map<std::string, NotedModel>> read(std::string_view text);

  private:
    std::string file_;
    std::map<std::string, NotedModel> noted_;
    bool changed_ = false;
};

}  // namespace wayquill
