#pragma once

#include <string>

namespace wayquill {

// True when both names lead to the same file (equal names, or the same device and inode).
bool namesSameFile(const std::string& first, const std::string& second);

// True when something other than a folder stands at the name (links followed).
bool existsAsNonFolder(const std::string& fileName);

}  // namespace wayquill
