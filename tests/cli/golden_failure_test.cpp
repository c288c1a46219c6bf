// SPDX-License-Identifier: GPL-3.0-or-later
// Plans that must fail, each run through the whole converter: NAME.args holds the options and the
// plan is the other file named NAME (NAME.json, or NAME.gpx or NAME.kml for a plan that its GPX or
// KML file would replace). NAME~stderr.txt is the exact standard error, NAME~stdout.txt the
// standard output and NAME~exit.txt the exit status. A failed run leaves its folder as it was: the
// plan, unchanged, and nothing else (no GPX file, no KML file). scripts/regenerate-golden.sh
// rewrites the expected files.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "cli/converter.h"
#include "golden_cases.h"
#include "support/test_files.h"

namespace wayquill {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

const fs::path kFailuresFolder = fs::path(WAYQUILL_TEST_DATA) / "golden-failures";

std::string planOf(const std::string& name) {
    for (const auto& entry : fs::directory_iterator(kFailuresFolder)) {
        const fs::path& file = entry.path();
        if (file.stem() == name && file.extension() != ".args") return file.filename().string();
    }
    return name + ".json";
}

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class GoldenFailure : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenFailure, FailsWithTheExpectedMessageAndLeavesNoFile) {
    const std::string& name = GetParam();
    const std::string plan = planOf(name);
    TemporaryFolder folder;
    fs::copy_file(kFailuresFolder / plan, folder / plan);
    std::vector<std::string> arguments = testing::goldenArgumentsOf(kFailuresFolder, name);
    arguments.push_back(plan);
    std::ostringstream out, err;
    int status = -1;
    {
        // A relative plan name keeps the temporary folder out of the messages.
        testing::WorkingFolder inside(folder.path());
        status = converterMain(arguments, out, err);
    }
    const auto expected = [&](const char* suffix) {
        return testing::readFile(kFailuresFolder / (name + suffix));
    };
    EXPECT_EQ(err.str(), expected("~stderr.txt"));
    EXPECT_EQ(out.str(), expected("~stdout.txt"));
    EXPECT_EQ(std::to_string(status) + "\n", expected("~exit.txt"));
    EXPECT_NE(status, kAllConverted);

    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{plan});
    EXPECT_EQ(testing::readFile(folder / plan), testing::readFile(kFailuresFolder / plan));
}

INSTANTIATE_TEST_SUITE_P(Plans, GoldenFailure,
                         ::testing::ValuesIn(testing::goldenCasesIn(kFailuresFolder)),
                         [](const auto& test) { return test.param; });

}  // namespace
}  // namespace wayquill
