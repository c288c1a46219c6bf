#pragma once

#include <ostream>

#include "cli/convert_options.h"

namespace wayquill {

enum ExitStatus : int {
    kAllConverted = 0,
    kRunFailed = 1,
    kUsageError = 2,
    kSectionFailed = 3,
};

// Converts every plan in order as the window's run does, printing what the options ask for to
// `out` and the error, warning and summary lines to `err`. Returns the exit status.
int convertPlans(const ConvertOptions& options, std::ostream& out, std::ostream& err);

// The whole program: arguments without the program name.
int converterMain(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace wayquill
