#pragma once

#include <span>
#include <string>
#include <string_view>

namespace wayquill {

// Replaces the file at `path` by `bytes` (or the pieces one after the other), whole or not at all:
// the bytes go to a new file in the same folder, which is then renamed over the old one. A link is
// followed, so the file it points to is replaced. Where the folder forbids a new file but the old
// file is writable, the old file is rewritten in place. A new file gets read and write permission
// for everybody less the umask; a replaced file keeps its permissions. Returns false, with the old
// file as it was, on failure.
bool writeFileWhole(const std::string& path, std::span<const std::string_view> pieces);
inline bool writeFileWhole(const std::string& path, std::string_view bytes) {
    return writeFileWhole(path, std::span(&bytes, 1));
}

}  // namespace wayquill
