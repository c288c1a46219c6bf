// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "files/file_replacement.h"

namespace wayquill {

// Replaces the file at `path` by `bytes` (or the pieces one after the other), whole or not at all,
// under every rule of FileReplacement: nothing rewritten in place, links followed only where
// open(2) follows them, permissions and owner kept, the data on disk before a file is replaced.
//
// Returns false, with the old file as it was and nothing left in the folder, when the folder
// forbids a new file, the user may not write the old file, the link is not followed, the disk is
// full, or anything else fails.
bool writeFileWhole(const std::string& path, std::span<const std::string_view> pieces,
                    PendingFile pending = PendingFile::unnamedWherePossible);
inline bool writeFileWhole(const std::string& path, std::string_view bytes,
                           PendingFile pending = PendingFile::unnamedWherePossible) {
    return writeFileWhole(path, std::span(&bytes, 1), pending);
}

}  // namespace wayquill
