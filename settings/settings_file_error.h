// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

#include "files/file_error.h"

namespace wayquill {

// A settings file that is not well-formed XML: where (line from 1, position in characters from 1)
// and the XML reader's own English description of the problem.
struct SettingsNotWellFormed {
    std::string fileName{};
    std::size_t line = 1;
    std::size_t position = 1;
    std::string problem{};

    bool operator==(const SettingsNotWellFormed&) const = default;
};

// Why the settings file failed: it cannot be opened, read or written (FileFailure), or it is not
// well-formed. A value that the window words in its language.
using SettingsFailure = std::variant<FileFailure, SettingsNotWellFormed>;

// The English text: the file failure's, or "In \"NAME\" (line L, pos P): PROBLEM".
std::string settingsFailureText(const SettingsFailure& failure);

// A settings file that cannot be read, is not well-formed XML or cannot be written. It carries
// the failure; its what() is the English text.
class SettingsFileError : public std::runtime_error {
  public:
    explicit SettingsFileError(SettingsFailure failure)
        : std::runtime_error(settingsFailureText(failure)), failure_(std::move(failure)) {}
    const SettingsFailure& failure() const noexcept { return failure_; }

  private:
    SettingsFailure failure_;
};

}  // namespace wayquill
