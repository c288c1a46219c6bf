// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace wayquill {

// A file that cannot be opened, read or written. The message is the text the user sees,
// with the file's name in it.
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The texts the user sees when a file fails, one place for every file the program handles.
inline std::string fileFailureMessage(std::string_view what, std::string_view fileName) {
    std::string message = "Unable to ";
    ((((message += what) += " file \"") += fileName) += '"');
    return message;
}
// "Unable to open file \"NAME\"": a file to read that cannot be opened, locked or read.
inline std::string unableToOpenMessage(std::string_view fileName) {
    return fileFailureMessage("open", fileName);
}
// "Unable to read file \"NAME\"": a file opened that fails while it is read.
inline std::string unableToReadMessage(std::string_view fileName) {
    return fileFailureMessage("read", fileName);
}
// "Unable to create file \"NAME\"": a file to write that cannot be written whole.
inline std::string unableToCreateMessage(std::string_view fileName) {
    return fileFailureMessage("create", fileName);
}

}  // namespace wayquill
