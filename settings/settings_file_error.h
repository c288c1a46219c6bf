// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

namespace wayquill {

// A settings file that cannot be read, is not well-formed XML or cannot be written. The message is
// the text the error dialog shows.
class SettingsFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace wayquill
