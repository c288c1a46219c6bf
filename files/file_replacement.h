// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_descriptor.h"
#include "files/file_place.h"

namespace wayquill {

// Where the new content waits until it is complete. Programs take the default; the hidden name is
// what file systems without O_TMPFILE get, and tests choose it to reach that way on any file
// system.
enum class PendingFile { unnamedWherePossible, hiddenName };

// A file replaced whole or not at all by bytes streamed into it as they are made, so that a large
// file is never held in memory; nothing is ever rewritten in place. The bytes go to a new file in
// the file's folder, unnamed until complete where the file system allows it (O_TMPFILE, so a
// killed process leaves nothing behind), else under a short hidden name that a failure removes;
// on commit the new file takes the file's name in one step (rename). When it replaces a file, its
// data reach the disk before the rename, so a power cut cannot leave an empty file where a good
// one stood: their writeback starts while the caller goes on making bytes, so that the final
// flush waits for little. A brand-new file is not flushed.
//
// A link at the path is followed only where the kernel would follow it for open(2) (not a link of
// another user in a sticky world-writable folder under fs.protected_symlinks), a dangling one to
// the file that open(O_CREAT) would create. Only regular files are replaced, and only files the
// user may write (root: any). A new file gets read and write permission for everybody less the
// umask, applied by the kernel; a replaced file keeps its permissions and, as root, its owner.
// Names and paths up to the system's limits work: the pending file's name is short, and all work
// is done relative to the folder.
//
// Any failure (the disk full, a file-size limit, an input-output error) fails the replacement:
// the old file stays as it was and nothing is left in the folder. So does a replacement that is
// destroyed before it is committed.
class FileReplacement {
  public:
    // Prepares the pending file; nothing when the file cannot be replaced (the folder forbids a
    // new file, the user may not write the old file, the link is not followed, ...), with nothing
    // left behind.
    static std::optional<FileReplacement> begin(
        const std::string& path, PendingFile pending = PendingFile::unnamedWherePossible);

    FileReplacement(FileReplacement&& other) noexcept;
    FileReplacement& operator=(FileReplacement&& other) noexcept;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    // Not committed: abandoned, nothing left.
    ~FileReplacement();

    // Appends the bytes; small pieces are gathered into larger writes. False when the
    // replacement failed (the disk full, a file-size limit, an input-output error), now or
    // before; a failure of the last gathered bytes may show only in commit.
    bool write(std::string_view bytes);

    // Gives the new file the file's name; false when that fails, with the old file as it was and
    // nothing left. Called once; write and commit fail afterwards.
    bool commit();

  private:
    using OldFile = std::optional<struct stat>;
    enum class State { open, committed, failed };
    enum class Naming { asTheFile, hidden, failed, impossible };

    FileReplacement(FilePlace place, FileDescriptor file, OldFile old, std::string hiddenName);

    bool drain(std::string_view more);
    bool complete(int file) const;
    Naming nameUnnamed();
    bool copyUnderHiddenName();
    bool fail();

    FilePlace place_;
    FileDescriptor file_;
    OldFile old_;                     // the replaced file's state; nothing for a brand-new file
    std::string hiddenName_;          // the pending file's name in the folder; empty while unnamed
    std::unique_ptr<char[]> buffer_;  // the gathered small pieces
    std::size_t buffered_bytes_ = 0;
    std::uint64_t written_bytes_ = 0;        // handed to the kernel
    std::uint64_t writebackFrom_bytes_ = 0;  // the start of the bytes whose writeback waits
    State state_ = State::open;
};

}  // namespace wayquill
