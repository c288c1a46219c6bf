// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/whole_file_writer.h"

#include <optional>

namespace wayquill {

// Writes the pieces in order into one FileReplacement begun for the path, and commits it only
// after every write succeeded; any failed step returns false before the commit.
bool writeFileWhole(const std::string& path, std::span<const std::string_view> pieces,
                    PendingFile pending) {
    std::optional<FileReplacement> replacement = FileReplacement::begin(path, pending);
    if (!replacement) return false;
    for (const std::string_view piece : pieces) {
        if (!replacement->write(piece)) return false;
    }
    return replacement->commit();
}

}  // namespace wayquill
