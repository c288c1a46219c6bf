// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace wayquill {

// Which file a name leads to (links followed): its device and inode.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The file the name leads to now; none when nothing stands there or it cannot be looked up.
std::optional<FileIdentity> fileIdentity(const std::string& fileName);

// True when both names lead to the same file (equal names, or the same device and inode).
bool namesSameFile(const std::string& first, const std::string& second);

// True when something other than a folder stands at the name (links followed).
bool existsAsNonFolder(const std::string& fileName);

// True when a folder stands at the name (links followed).
bool isFolder(const std::string& name);

}  // namespace wayquill
