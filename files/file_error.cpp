// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_error.h"

#include <string_view>

namespace wayquill {
namespace {

// NotCreated leaves the switch and reaches the final return, so any value outside the three kinds
// also reads "create".
std::string_view verbOf(FileFailure::Kind kind) {
    switch (kind) {
        case FileFailure::Kind::NotOpened:
            return "open";
        case FileFailure::Kind::NotRead:
            return "read";
        case FileFailure::Kind::NotCreated:
            break;
    }
    return "create";
}

}  // namespace

// For NotRead and a.txt the appends give: Unable to read file "a.txt".
std::string fileFailureText(const FileFailure& failure) {
    std::string text = "Unable to ";
    ((((text += verbOf(failure.kind)) += " file \"") += failure.fileName) += '"');
    return text;
}

}  // namespace wayquill
