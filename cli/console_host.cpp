/*
 * Stores the fixed options given at construction and keeps each status text by its panel index.
 */
#include "cli/console_host.h"

#include <utility>

namespace wayquill {

ConsoleHost::ConsoleHost(std::string planFileName, bool addTrackpoints, int rate_m)
    : planFileName_(std::move(planFileName)), addTrackpoints_(addTrackpoints), rate_m_(rate_m) {}

void ConsoleHost::setStatusText(int panel, std::string_view text) {
    // A panel outside the three slots of status_ is ignored rather than treated as an error.
    if (panel >= 0 && panel < static_cast<int>(status_.size())) {
        status_[static_cast<std::size_t>(panel)] = text;
    }
}

}  // namespace wayquill
