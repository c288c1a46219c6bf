// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/failure_message.h"

namespace wayquill {

std::string failureMessage(std::string_view message) {
    std::string shown(message);
    // "Unable to open" becomes "Unable to open."; an empty message stays empty, and one ending in
    // "." is unchanged.
    if (!shown.empty() && shown.back() != '.') shown.push_back('.');
    return shown;
}

}  // namespace wayquill
