// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The golden folders' layout: a case NAME is the file NAME.args (the converter's options, words
// split at white space) beside its plan and the expected files NAME~*.
#include <filesystem>
#include <string>
#include <vector>

namespace wayquill::testing {

// The names of the cases in `folder`, sorted.
std::vector<std::string> goldenCasesIn(const std::filesystem::path& folder);

// The words of the case's NAME.args.
std::vector<std::string> goldenArgumentsOf(const std::filesystem::path& folder,
                                           const std::string& name);

}  // namespace wayquill::testing
