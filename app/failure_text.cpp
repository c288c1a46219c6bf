// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/failure_text.h"

#include <array>

namespace wayquill {

std::string failureDialogText(std::string_view message, std::string_view format) {
    const std::string shown = failureMessage(message);
    const std::array<std::string_view, 3> fills{shown, "\n\n", "\n"};
    std::string text;
    std::size_t next = 0;
    std::string_view rest = format;
    // Filled by position, so a "%s" inside the message stays as it is.
    for (std::size_t at = rest.find("%s"); at != std::string_view::npos; at = rest.find("%s")) {
        text.append(rest.substr(0, at));
        if (next < fills.size()) text.append(fills[next++]);
        rest.remove_prefix(at + 2);
    }
    text.append(rest);
    return text;
}

}  // namespace wayquill
