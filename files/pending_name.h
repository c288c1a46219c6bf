// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Names in a folder for a file whose content is not complete yet.
#include <cerrno>
#include <optional>
#include <string>

namespace wayquill {

// A short hidden name, so that long names and paths stay within the system's limits. `salt`
// differs between the tries of one call, should the system have no random bytes to give.
std::string hiddenName(unsigned salt);

// Tries new hidden names until `attempt` succeeds or fails for another reason than the name
// being taken; gives the name, or nothing.
template <typename Attempt>
std::optional<std::string> withHiddenName(Attempt attempt) {
    for (unsigned tries = 0; tries < 100; ++tries) {
        std::string name = hiddenName(tries);
        if (attempt(name)) return name;
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

// Gives the unnamed (O_TMPFILE) `file` the name `name` in `folder`: directly where the process
// may (AT_EMPTY_PATH needs CAP_DAC_READ_SEARCH), else through its /proc entry. On failure errno
// tells: EEXIST when the name is taken, ENOENT when neither way is open to the process.
bool giveName(int file, int folder, const std::string& name);

}  // namespace wayquill
