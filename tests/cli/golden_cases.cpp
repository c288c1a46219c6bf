// SPDX-License-Identifier: GPL-3.0-or-later
#include "golden_cases.h"

#include <algorithm>
#include <sstream>

#include "support/test_files.h"

namespace wayquill::testing {

// Each *.args file names a case by its stem. Sorting keeps the case order the same whatever the
// directory order.
std::vector<std::string> goldenCasesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".args") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> goldenArgumentsOf(const std::filesystem::path& folder,
                                           const std::string& name) {
    // Splitting at white space means no argument can contain a space, and quotes are not treated
    // specially.
    std::istringstream words(readFile(folder / (name + ".args")));
    std::vector<std::string> arguments;
    for (std::string word; words >> word;) arguments.push_back(word);
    return arguments;
}

}  // namespace wayquill::testing
