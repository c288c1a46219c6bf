// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/terrain_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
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

bool isRegularFile(DIR* folder, const dirent& entry) {
    if (entry.d_type == DT_REG) return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
    // A link, or a file system that does not tell the kind: the file itself decides (looked at,
    // not opened, so that a FIFO cannot block).
    struct stat status {};
    return ::fstatat(::dirfd(folder), entry.d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

std::string defaultTerrainFolder(const char* xdgDataHome, const char* home) {
    // Relative values are to be ignored, as the XDG base directory rules say.
    if (xdgDataHome && xdgDataHome[0] == '/') return joined(xdgDataHome, "wayquill/terrain");
    if (home && home[0] != '\0') return joined(home, ".local/share/wayquill/terrain");
    return {};
}

std::vector<TileFile> tileFilesIn(const std::string& folder) {
    std::vector<TileFile> files;
    const std::unique_ptr<DIR, FolderCloser> listing(::opendir(folder.c_str()));
    if (!listing) return files;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::optional<TileFileName> tile = readTileFileName(entry->d_name);
        if (tile)
            files.push_back(
                {tile->key, tile->zipped, entry->d_name, isRegularFile(listing.get(), *entry)});
    }
    return files;
}

std::size_t countTerrainTiles(const std::string& folder) {
    const std::vector<TileFile> files = tileFilesIn(folder);
    return static_cast<std::size_t>(std::count_if(
        files.begin(), files.end(), [](const TileFile& file) { return file.regular; }));
}

}  // namespace wayquill
