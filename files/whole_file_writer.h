// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace wayquill {

// Where the new content waits until it is complete. Programs take the default; the hidden name is
// what file systems without O_TMPFILE get, and tests choose it to reach that way on any file
// system.
enum class PendingFile { unnamedWherePossible, hiddenName };

// Replaces the file at `path` by `bytes` (or the pieces one after the other), whole or not at all;
// nothing is ever rewritten in place. The bytes go to a new file in the file's folder, unnamed
// until complete where the file system allows it (O_TMPFILE, so a killed process leaves nothing
// behind), else under a short hidden name that a failure removes; the new file then takes the
// file's name in one step (rename). When it replaces a file, its data reach the disk before the
// rename, so a power cut cannot leave an empty file where a good one stood; a brand-new file is
// not flushed.
//
// A link at the path is followed only where the kernel would follow it for open(2) (not a link of
// another user in a sticky world-writable folder under fs.protected_symlinks), a dangling one to
// the file that open(O_CREAT) would create. Only regular files are replaced, and only files the
// user may write (root: any). A new file gets read and write permission for everybody less the
// umask, applied by the kernel; a replaced file keeps its permissions and, as root, its owner.
// Names and paths up to the system's limits work: the pending file's name is short, and all work
// is done relative to the folder.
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
