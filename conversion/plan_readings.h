// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace wayquill {

class PlanValue;

// The three typed readings; each throws ReadingFailure for an absent value and for the kinds
// and texts that have no reading.
std::string readText(const PlanValue* value);
double readNumber(const PlanValue* value);
std::int64_t readWholeNumber(const PlanValue* value);
// The number reading without the failure: nothing where readNumber fails.
std::optional<double> tryReadNumber(const PlanValue* value);

}  // namespace wayquill
