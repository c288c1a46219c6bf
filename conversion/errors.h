// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace wayquill {

// Every failure of the conversion core is a ConversionError carrying the text the user sees.
class ConversionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The plan file is not in the plan dialect; the message is complete (line and position included).
class ParseFailure : public ConversionError {
  public:
    using ConversionError::ConversionError;
};

// A typed reading of a plan value failed. It has no text the user sees: the run's section that was
// reading shows its marker instead.
class ReadingFailure : public ConversionError {
  public:
    ReadingFailure() : ConversionError("reading failure") {}
};

}  // namespace wayquill
