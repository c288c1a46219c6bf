// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wayquill {

class PlanValue;

// The three typed readings; each throws ReadingFailure for an absent value and for the kinds
// and texts that have no reading.
std::string readText(const PlanValue* value);
// The text reading without a copy where none is needed: a view of the plan text for a String that
// stands there as it reads (no escapes, ASCII only), of a literal for a Boolean, else of
// `scratch`, which then holds the text. Valid while the document and `scratch` are unchanged.
std::string_view readTextView(const PlanValue* value, std::string& scratch);
double readNumber(const PlanValue* value);
std::int64_t readWholeNumber(const PlanValue* value);
// The number reading without the failure: nothing where readNumber fails.
std::optional<double> tryReadNumber(const PlanValue* value);

}  // namespace wayquill
