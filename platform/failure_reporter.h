// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace wayquill {

// Where the window shows a failure that ended a command: the program's error dialog, or a test's
// stand-in. The user chooses to go on or to end the program.
class FailureReporter {
  public:
    virtual ~FailureReporter() = default;
    // Shows the failure's message. True for OK (go on); false for Abort, after which the program
    // ends.
    virtual bool reportFailure(std::string_view message) = 0;
};

}  // namespace wayquill
