// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace wayquill {

// What went wrong with a file, and which file: a value that each program words in its language.
struct FileFailure {
    enum class Kind {
        NotOpened,   // a file to read that cannot be opened, locked, or is no regular file
        NotRead,     // a file opened that fails while it is read
        NotCreated,  // a file to write that cannot be written whole
    };
    Kind kind = Kind::NotOpened;
    std::string fileName{};

    bool operator==(const FileFailure&) const = default;
};

// The English text: "Unable to open file \"NAME\"", "Unable to read file \"NAME\"", "Unable to
// create file \"NAME\"". The one place these texts are made.
std::string fileFailureText(const FileFailure& failure);

// A file that cannot be opened, read or written, thrown where the file work cannot go on. It
// carries the failure; its what() is the English text.
class FileError : public std::runtime_error {
  public:
    explicit FileError(FileFailure failure)
        : std::runtime_error(fileFailureText(failure)), failure_(std::move(failure)) {}
    const FileFailure& failure() const noexcept { return failure_; }

  private:
    FileFailure failure_;
};

}  // namespace wayquill
