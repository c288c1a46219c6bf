// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/file_descriptor.h"

namespace wayquill {

// An output that exists and is not a regular file: a FIFO, a terminal, /dev/null, or the pipe that
// /dev/stdout or a shell's process substitution (/dev/fd/63) leads to. Such a file cannot be
// replaced; it is written straight as the bytes come, as every Unix tool writes it. Regular files
// are replaced whole instead (FileReplacement).
class DirectFile {
  public:
    // Nothing when no file stands at `path` or a regular one does. Otherwise the file opened for
    // writing, or, when it cannot be, a DirectFile that is not opened: a folder, a file the user
    // may not write, a link that FileReplacement would not follow either (findFilePlace's rules).
    // A link of the process file system (/proc/self/fd/1) is followed as the kernel follows it,
    // also to a pipe without a name. Only opening a FIFO waits, for its reader, as every writer's
    // open(2) waits; looking at the path opens nothing.
    static std::optional<DirectFile> open(const std::string& path);

    bool opened() const { return file_.valid() && !failed_; }
    // Writes all of the bytes, after short writes and interruptions too; false when this or an
    // earlier write failed (a full device, a reader gone: that raises no SIGPIPE).
    bool write(std::string_view bytes);
    // Closes the file; false when it was not opened, or a write or the close failed.
    bool close();

  private:
    explicit DirectFile(FileDescriptor file) : file_(std::move(file)) {}

    FileDescriptor file_;
    bool failed_ = false;
};

}  // namespace wayquill
