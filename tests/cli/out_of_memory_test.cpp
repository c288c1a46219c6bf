// SPDX-License-Identifier: GPL-3.0-or-later
// Running out of memory ends the run: the converter says so, exits with 1 and writes no GPX file.
// The converter runs as a child process whose address space is capped with RLIMIT_AS, so the
// allocations fail for real.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/sample_plans.h"
#include "support/test_files.h"

namespace wayquill {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

// Room for the converter and a small plan, far too little for the cases below.
constexpr rlim_t kAddressSpace_bytes = rlim_t{64} << 20;

struct Outcome {
    int status = -1;
    std::string err;
};

// Runs the converter with `arguments` under the address-space cap; standard error is kept.
Outcome convertCapped(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit cap{kAddressSpace_bytes, kAddressSpace_bytes};
        ::setrlimit(RLIMIT_AS, &cap);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(WAYQUILL_CONVERTER)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(WAYQUILL_CONVERTER, argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    Outcome outcome;
    char buffer[4096];
    for (ssize_t count; (count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        outcome.err.append(buffer, static_cast<std::size_t>(count));
    ::close(pipeEnds[0]);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        outcome.status = WEXITSTATUS(status);
    return outcome;
}

// A plan of 30 MB whose document does not fit: a value for every two bytes.
std::string widePlan() {
    std::string plan = "[";
    for (int i = 0; i < 15'000'000; ++i) plan += "1,";
    plan.back() = ']';
    return plan;
}

TEST(OutOfMemory, EndsTheRunAndKeepsTheEarlierGpxFile) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' shadow memory does not fit an address-space cap";
#endif
    TemporaryFolder folder;
    // The cap leaves room for a sound plan.
    testing::writeFile(folder / "sound.json", testing::kTwoWaypointPlan);
    const Outcome sound = convertCapped({"-q", "-t", (folder / "sound.json").string()});
    EXPECT_EQ(sound.status, 0) << sound.err;
    EXPECT_TRUE(fs::exists(folder / "sound.gpx"));

    // Two million additional trackpoints stream into their file: the GPX text, some 140 MB, never
    // stands in memory whole, so the cap is no obstacle.
    testing::writeFile(folder / "tower.json", testing::towerPlan());
    const Outcome tower = convertCapped({"-q", "-t", "-r", "1", (folder / "tower.json").string()});
    EXPECT_EQ(tower.status, 3) << tower.err;  // the plan has no meta data
    EXPECT_GT(fs::file_size(folder / "tower.gpx"), std::uintmax_t{100'000'000});
    fs::remove(folder / "tower.gpx");

    const struct {
        const char* name;
        std::string plan;
        std::vector<std::string> options;
    } cases[] = {
        {"wide", widePlan(), {"-q"}},
    };
    for (const auto& [name, content, options] : cases) {
        SCOPED_TRACE(name);
        const fs::path plan = folder / (std::string(name) + ".json");
        const fs::path gpx = folder / (std::string(name) + ".gpx");
        testing::writeFile(plan, content);
        for (const bool earlier : {false, true}) {
            if (earlier) testing::writeFile(gpx, "earlier");
            std::vector<std::string> arguments = options;
            arguments.push_back(plan.string());
            const Outcome outcome = convertCapped(arguments);
            EXPECT_EQ(outcome.status, 1);
            // No section failure: the message of the run's end, and at most the meta section's
            // warning of these plans without meta data.
            EXPECT_NE(outcome.err.find("wayquill-convert: error: Not enough memory to convert \"" +
                                       plan.string() + "\".\n"),
                      std::string::npos)
                << outcome.err;
            EXPECT_EQ(outcome.err.find("E:wpt"), std::string::npos) << outcome.err;
            if (earlier)
                EXPECT_EQ(testing::readFile(gpx), "earlier");
            else
                EXPECT_FALSE(fs::exists(gpx));
        }
    }
    // Nothing else was left in the folder.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++files;
    EXPECT_EQ(files, 5u);  // three plans, the sound GPX file and the earlier one
}

}  // namespace
}  // namespace wayquill
