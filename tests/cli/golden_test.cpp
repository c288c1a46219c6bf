// SPDX-License-Identifier: GPL-3.0-or-later
// Whole conversions compared byte for byte with the expected files beside each plan:
// NAME.json is converted with the options in NAME.args; NAME~gpx.gpx is the GPX file it must
// give, NAME~print.txt what --print meta, points, waypoints, status and summary must show,
// NAME~stderr.txt its standard error and NAME~exit.txt its exit status. Every GPX file is valid
// GPX 1.1. scripts/regenerate-golden.sh rewrites the expected files.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "cli/converter.h"
#include "golden_cases.h"
#include "support/strict_gpx_checker.h"
#include "support/test_files.h"

namespace wayquill {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

const fs::path kGoldenFolder = fs::path(WAYQUILL_TEST_DATA) / "golden";

std::vector<std::string> argumentsOf(const std::string& name) {
    std::vector<std::string> arguments = testing::goldenArgumentsOf(kGoldenFolder, name);
    for (const char* item : {"meta", "points", "waypoints", "status", "summary"}) {
        arguments.insert(arguments.end(), {"-q", "-p", item});
    }
    arguments.push_back(name + ".json");
    return arguments;
}

class GoldenConversion : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenConversion, GivesTheExpectedGpxFileAndTables) {
    const std::string& name = GetParam();
    TemporaryFolder folder;
    fs::copy_file(kGoldenFolder / (name + ".json"), folder / (name + ".json"));
    std::ostringstream out, err;
    int status = -1;
    {
        // Relative plan names keep the temporary folder out of the status texts.
        testing::WorkingFolder inside(folder.path());
        status = converterMain(argumentsOf(name), out, err);
    }
    const auto expected = [&](const char* suffix) {
        return testing::readFile(kGoldenFolder / (name + suffix));
    };
    const fs::path gpx = folder / (name + ".gpx");
    ASSERT_TRUE(fs::exists(gpx)) << err.str();
    EXPECT_EQ(testing::readFile(gpx), expected("~gpx.gpx"));
    EXPECT_EQ(out.str(), expected("~print.txt"));
    EXPECT_EQ(err.str(), expected("~stderr.txt"));
    EXPECT_EQ(std::to_string(status) + "\n", expected("~exit.txt"));

    EXPECT_EQ(testing::gpxSchemaProblems(gpx, WAYQUILL_GPX_SCHEMA), "");
    EXPECT_EQ(testing::strictGpxProblem(testing::readFile(gpx)), "");
}

INSTANTIATE_TEST_SUITE_P(Plans, GoldenConversion,
                         ::testing::ValuesIn(testing::goldenCasesIn(kGoldenFolder)),
                         [](const auto& test) { return test.param; });

}  // namespace
}  // namespace wayquill
