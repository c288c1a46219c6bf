// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/terrain_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>

namespace wayquill {
namespace {

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

// `folder` + "/" + `below`, with one slash between them however `folder` ends.
std::string joined(std::string_view folder, std::string_view below) {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    return std::string(folder) + "/" + std::string(below);
}

// Whether the entry is a regular file, or a link to one; with its size and time of change then.
// Looked at, never opened, so that a FIFO cannot block.
bool isRegularFile(DIR* folder, const dirent& entry, struct stat* status = nullptr) {
    struct stat own {};
    if (!status) {
        if (entry.d_type == DT_REG) return true;
        status = &own;
    }
    if (entry.d_type != DT_REG && entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    // A link, or a file system that does not tell the kind: the file itself decides.
    return ::fstatat(::dirfd(folder), entry.d_name, status, 0) == 0 && S_ISREG(status->st_mode);
}

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool endsWithIgnoringCase(std::string_view text, std::string_view lowerCaseEnd) {
    if (text.size() <= lowerCaseEnd.size()) return false;
    const std::string_view end = text.substr(text.size() - lowerCaseEnd.size());
    return std::equal(end.begin(), end.end(), lowerCaseEnd.begin(),
                      [](char a, char b) { return lowered(a) == b; });
}

}  // namespace

std::string defaultTerrainFolder(const char* xdgDataHome, const char* home) {
    // Relative values are to be ignored, as the XDG base directory rules say.
    if (xdgDataHome && xdgDataHome[0] == '/') return joined(xdgDataHome, "wayquill/terrain");
    if (home && home[0] != '\0') return joined(home, ".local/share/wayquill/terrain");
    return {};
}

bool isModelFileName(std::string_view name) {
    return std::ranges::any_of(
        std::initializer_list<std::string_view>{".tif", ".tiff", ".vrt", ".asc"},
        [&](std::string_view end) { return endsWithIgnoringCase(name, end); });
}

TerrainFolderListing listTerrainFolder(const std::string& folder) {
    TerrainFolderListing listing;
    const std::unique_ptr<DIR, FolderCloser> entries(::opendir(folder.c_str()));
    if (!entries) return listing;
    while (const dirent* entry = ::readdir(entries.get())) {
        if (const std::optional<TileFileName> tile = readTileFileName(entry->d_name)) {
            listing.tiles.push_back(
                {tile->key, tile->zipped, entry->d_name, isRegularFile(entries.get(), *entry)});
        } else if (isModelFileName(entry->d_name)) {
            struct stat status {};
            ModelFile model{entry->d_name, isRegularFile(entries.get(), *entry, &status)};
            if (model.regular) {
                model.size = static_cast<std::uintmax_t>(status.st_size);
                model.modified_ns =
                    static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 +
                    status.st_mtim.tv_nsec;
            }
            listing.models.push_back(std::move(model));
        }
    }
    return listing;
}

std::vector<TileFile> tileFilesIn(const std::string& folder) {
    return listTerrainFolder(folder).tiles;
}

std::size_t countTerrainTiles(const std::string& folder) { return countTerrainFiles(folder).tiles; }

TerrainFileCount countTerrainFiles(const std::string& folder) {
    const TerrainFolderListing listing = listTerrainFolder(folder);
    const auto regular = [](const auto& file) { return file.regular; };
    return {static_cast<std::size_t>(std::ranges::count_if(listing.tiles, regular)),
            static_cast<std::size_t>(std::ranges::count_if(listing.models, regular))};
}

}  // namespace wayquill
