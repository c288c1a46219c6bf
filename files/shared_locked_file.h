// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "memory/text_buffer.h"

namespace wayquill {

// A file open for reading under a shared advisory lock for as long as the object lives: the plan
// file during a run, the settings file while it is read.
class SharedLockedFile {
  public:
    // Throws FileError "Unable to open file \"NAME\"" when the file cannot be opened, is not
    // a regular file, or another process holds an exclusive lock on it.
    explicit SharedLockedFile(const std::string& fileName);
    SharedLockedFile(const SharedLockedFile&) = delete;
    SharedLockedFile& operator=(const SharedLockedFile&) = delete;
    ~SharedLockedFile();

    // The whole content; throws FileError when reading fails.
    std::string readAll() const;
    // The same, appended to `text` where it is read: no copy of a large file is made. For a
    // small file, room is made at once for `roomAfterPerByte` more bytes for each byte read, for
    // what the caller adds behind the text without the buffer moving.
    void readAll(TextBuffer& text, std::size_t roomAfterPerByte = 0) const;
    // Closes the file, releasing its lock (also done by the destructor).
    void close();

  private:
    std::string fileName_;
    int descriptor_ = -1;
};

}  // namespace wayquill
