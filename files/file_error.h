// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

namespace wayquill {

// A file that cannot be opened, read or written. The message is the text the user sees,
// with the file's name in it.
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace wayquill
