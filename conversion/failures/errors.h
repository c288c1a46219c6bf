// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <utility>

#include "conversion/failures/failure.h"
#include "conversion/failures/failure_message.h"

namespace wayquill {

// The core's exceptions: a reading that cannot go on aborts the section or the conversion that
// reads. They are caught only at the edges (the run's sections, the conversion), where the
// failure they carry becomes the result's.
class ConversionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The plan file is not in the plan dialect. It carries the fault; its what() is the English text.
class ParseFailure : public ConversionError {
  public:
    explicit ParseFailure(ParseFault fault)
        : ConversionError(failureText(fault)), fault_(std::move(fault)) {}
    const ParseFault& fault() const noexcept { return fault_; }

  private:
    ParseFault fault_;
};

// A typed reading of a plan value failed. It has no text the user sees: the run's section that was
// reading shows its marker instead.
class ReadingFailure : public ConversionError {
  public:
    ReadingFailure() : ConversionError("reading failure") {}
};

}  // namespace wayquill
