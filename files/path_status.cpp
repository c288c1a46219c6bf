// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/path_status.h"

#include <sys/stat.h>

namespace wayquill {

// stat follows links, so a link and the file it leads to give the same identity.
std::optional<FileIdentity> fileIdentity(const std::string& fileName) {
    struct stat status {};
    if (::stat(fileName.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{.device = static_cast<std::uint64_t>(status.st_dev),
                        .inode = static_cast<std::uint64_t>(status.st_ino)};
}

bool namesSameFile(const std::string& first, const std::string& second) {
    // Equal strings count as the same file without any lookup, even when nothing stands there.
    if (first == second) return true;
    const auto a = fileIdentity(first);
    // Checking a first keeps two failed lookups, nullopt against nullopt, from counting as the
    // same file.
    return a && a == fileIdentity(second);
}

bool existsAsNonFolder(const std::string& fileName) {
    struct stat status {};
    return ::stat(fileName.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

bool isFolder(const std::string& name) {
    struct stat status {};
    return ::stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace wayquill
