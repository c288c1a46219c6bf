// SPDX-License-Identifier: GPL-3.0-or-later
// A run that memory fails at any one allocation: runConversion returns, never throws, and tells
// "not enough memory" (or, where the allocation that failed had a way around it, ends normally),
// and the folder holds the earlier files as they were and nothing half-written. The test binary's
// operator new fails on demand: the n-th allocation after arming, for every n until a run goes
// through without reaching it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "conversion/run/conversion_run.h"
#include "support/failure_text.h"
#include "support/sample_plans.h"
#include "support/test_files.h"

namespace {

// Allocations left before one fails; negative: none fails. One thread arms it at a time.
thread_local long allocationsBeforeFailure = -1;
thread_local bool allocationFailed = false;

void* allocate(std::size_t size) {
    if (allocationsBeforeFailure == 0) {
        allocationsBeforeFailure = -1;
        allocationFailed = true;
        throw std::bad_alloc();
    }
    if (allocationsBeforeFailure > 0) --allocationsBeforeFailure;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
// The nothrow forms too (std::stable_sort's buffer): every form that the deletes below free must
// come from malloc, or the sanitizers see a mismatch.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace wayquill {
namespace {

namespace fs = std::filesystem;

// The files of the folder with their contents, sorted by name.
std::vector<std::pair<std::string, std::string>> contentsOf(const fs::path& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file())
            files.emplace_back(entry.path().filename().string(), testing::readFile(entry.path()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The run with its `failing`-th allocation failing; nothing when an exception left it. Sets
// `failed` when the run reached that allocation.
std::optional<RunResult> runFailingAt(const RunRequest& request, long failing, bool& failed) {
    allocationFailed = false;
    allocationsBeforeFailure = failing;
    std::optional<RunResult> result;
    try {
        result = runConversion(request);
    } catch (...) {
    }
    allocationsBeforeFailure = -1;
    failed = allocationFailed;
    return result;
}

TEST(RunOutOfMemory, EveryAllocationThatFailsEndsTheRunWithAFailure) {
    testing::TemporaryFolder folder;
    testing::writeFile(folder / "tour.json", testing::kTwoWaypointPlan);
    testing::writeFile(folder / "tour.gpx", "earlier gpx");
    testing::writeFile(folder / "tour.kml", "earlier kml");
    fs::create_directory(folder / "terrain");
    const KeptPlanFile kept((folder / "other.json").string());
    const WrittenFile written{KeptPlanFile((folder / "elsewhere.gpx").string()), "e.json"};
    const RunRequest request{.planFileName = (folder / "tour.json").string(),
                             .options = {.addTrackpoints = true, .rate_m = 10},
                             .formats = {.gpx = true, .kml = true},
                             .terrain = {.folder = (folder / "terrain").string()},
                             .keptPlans = {&kept, 1},
                             .writtenFiles = {&written, 1}};
    const auto before = contentsOf(folder.path());

    long failing = 0;
    for (;; ++failing) {
        SCOPED_TRACE("allocation " + std::to_string(failing));
        bool failed = false;
        const std::optional<RunResult> result = runFailingAt(request, failing, failed);
        ASSERT_TRUE(result) << "an exception left the run";
        if (!failed) {
            // The run reached its end before the armed allocation: it writes both files.
            EXPECT_EQ(testing::failureTextOf(result->failure), "");
            EXPECT_NE(testing::readFile(folder / "tour.gpx"), "earlier gpx");
            break;
        }
        if (result->failure) {
            EXPECT_EQ(testing::failureTextOf(result->failure),
                      "Not enough memory to convert \"" + request.planFileName + "\"");
            // The GPX file goes in place before the KML file is: memory that fails in between
            // leaves the new GPX file, never a part of a file.
            auto now = contentsOf(folder.path());
            if (result->gpxFileName) {
                EXPECT_EQ(now.size(), before.size());
            } else {
                EXPECT_EQ(now, before);
            }
        } else {
            // The allocation that failed had a way around it: the run went through.
            EXPECT_TRUE(result->gpxFileName && result->kmlFileName);
        }
        // Each run starts from the earlier files.
        for (const auto& [name, content] : before) testing::writeFile(folder / name, content);
    }
    EXPECT_GT(failing, 50);  // the run allocates; the injection reached it
}

// The texts for standard output ("-o -"): memory that fails gives neither text.
TEST(RunOutOfMemory, NoTextsForStandardOutputWhenMemoryFails) {
    testing::TemporaryFolder folder;
    testing::writeFile(folder / "tour.json", testing::kTwoWaypointPlan);
    const RunRequest request{.planFileName = (folder / "tour.json").string(),
                             .formats = {.gpx = true, .kml = true},
                             .gpxTarget = GpxTarget::Text};
    for (long failing = 0;; ++failing) {
        SCOPED_TRACE("allocation " + std::to_string(failing));
        bool failed = false;
        const std::optional<RunResult> result = runFailingAt(request, failing, failed);
        ASSERT_TRUE(result) << "an exception left the run";
        if (!failed) {
            EXPECT_FALSE(result->failure);
            EXPECT_FALSE(result->gpxText.empty() || result->kmlText.empty());
            break;
        }
        if (result->failure) {
            EXPECT_EQ(testing::failureTextOf(result->failure),
                      "Not enough memory to convert \"" + request.planFileName + "\"");
            EXPECT_EQ(result->gpxText + result->kmlText, "");
        }
    }
}

}  // namespace
}  // namespace wayquill
