// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "conversion/failures/failure_message.h"

namespace wayquill::testing {

// A result's failure as the converter and the window word it in English; "" for none.
inline std::string failureTextOf(const std::optional<Failure>& failure) {
    return failure ? failureText(*failure) : std::string();
}

}  // namespace wayquill::testing
