// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "files/file_descriptor.h"

namespace wayquill {

// Where open(path, O_WRONLY | O_CREAT) would find or create the file: its folder, held open, and
// its name in that folder. Working relative to the folder keeps paths within PATH_MAX whatever
// is added to the name.
struct FilePlace {
    FileDescriptor folder;
    std::string name;
};

// Follows a link at the last component of `path` exactly where the kernel would follow it for
// open(2); the kernel itself decides, so link loops refuse it as they refuse open. Another user's
// link in a sticky world-writable folder is refused as the kernel refuses it under
// fs.protected_symlinks, also where that setting is off. A dangling link leads to
// the place of the file that open(O_CREAT) would create. Empty when the kernel refuses to follow,
// a folder on the way is missing, or the path ends in a slash.
std::optional<FilePlace> findFilePlace(const std::string& path);

}  // namespace wayquill
