// SPDX-License-Identifier: GPL-3.0-or-later
// The converter over a terrain folder with elevation models, as a process: the summary's terrain
// row, and that GDAL is loaded only when the run needs a model (the dynamic loader's own account,
// LD_DEBUG=files, tells every library it loads).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/sample_plans.h"
#include "support/test_files.h"

extern char** environ;

namespace wayquill {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

// Holds what a run gave. A status of -1 stays when the spawn itself fails. Otherwise it is the
// exit code, or 128 plus the signal number for a killed child; for example, signal 11 gives 139.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Runs the converter in `folder` with the loader's account of its libraries on standard error and
// the footprint cache in `cacheHome`.
Outcome runWithLoaderAccount(const fs::path& folder, const fs::path& cacheHome,
                             std::vector<std::string> arguments) {
    // LD_DEBUG=files makes the dynamic loader report every library it loads on standard error.
    // XDG_CACHE_HOME points the footprint cache at this test's own folder.
    std::vector<std::string> environment{"LD_DEBUG=files", "XDG_CACHE_HOME=" + cacheHome.string()};
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view text(*variable);
        // Inherited LD_DEBUG* and XDG_CACHE_HOME= entries are dropped, so only the two values set
        // above reach the child.
        if (!text.starts_with("LD_DEBUG") && !text.starts_with("XDG_CACHE_HOME="))
            environment.emplace_back(text);
    }
    // argv[0] is the converter's path; posix_spawn (not posix_spawnp) runs it as given, without
    // searching PATH.
    arguments.insert(arguments.begin(), WAYQUILL_CONVERTER);
    std::vector<char*> argv, envp;
    // The pointers point into the strings of `arguments` and `environment`, so neither vector may
    // change size before the spawn.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    for (std::string& variable : environment) envp.push_back(variable.data());
    // posix_spawn needs both lists to end in a null pointer.
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const fs::path outFile = folder / ".out", errFile = folder / ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's descriptors 1 and 2 go to files that are truncated on each run, so a second run
    // in the same folder overwrites the first run's output.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // The child starts in `folder`, so the relative "plan.json" and "--terrain=terrain" resolve
    // there; the _np suffix marks a non-portable extension.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child = 0;
    Outcome outcome;
    if (::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        ::waitpid(child, &status, 0);
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // The files are read only after waitpid, once the child has finished writing them.
        outcome.out = testing::readFile(outFile);
        outcome.err = testing::readFile(errFile);
    }
    posix_spawn_file_actions_destroy(&actions);
    return outcome;
}

// The plan's two waypoints at 48 deg N, 11 deg E, in the tile N48E011.
std::string heightTile(int height) {
    // Each of the 1201 x 1201 posts is two bytes, high byte first. For example, 1000 gives 1000 >>
    // 8 = 3 and 1000 & 0xff = 232.
    std::string posts;
    // 2 * 1201 * 1201 = 2,884,802 bytes, the whole tile in one allocation.
    posts.reserve(2 * 1201 * 1201);
    for (int i = 0; i < 1201 * 1201; ++i) {
        posts += static_cast<char>(height >> 8);
        posts += static_cast<char>(height & 0xff);
    }
    return posts;
}

// An ESRI ASCII grid of one height in WGS 84, from `west`, `south`, 0.0005 deg a pixel.
void writeGrid(const fs::path& file, double west, double south, int height) {
    // The grid has 4 columns and 6 rows at 0.0005 deg, so it spans 0.002 deg east and 0.003 deg
    // north. From 10.999, 47.9995 it reaches 11.001, 48.0025, around 11 E, 48 N.
    std::string grid = "ncols 4\nnrows 6\nxllcorner " + std::to_string(west) + "\nyllcorner " +
                       std::to_string(south) + "\ncellsize 0.0005\nNODATA_value -9999\n";
    for (int row = 0; row < 6; ++row)
        grid += std::string(4, ' ') + std::to_string(height) + " " + std::to_string(height) + " " +
                std::to_string(height) + " " + std::to_string(height) + "\n";
    testing::writeFile(file, grid);
    // The .prj file shares the grid's stem, which gives the grid its coordinate system.
    fs::path system = file;
    system.replace_extension(".prj");
    testing::writeFile(system,
                       "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\","
                       "6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],"
                       "UNIT[\"Degree\",0.0174532925199433]]");
}

// Takes the text after the first "parameter<TAB>" up to the line's end, or to the end of `out`
// when no newline follows. It gives "(none)" when the row is missing.
std::string summaryRow(const std::string& out, const std::string& parameter) {
    const std::size_t start = out.find(parameter + "\t");
    if (start == std::string::npos) return "(none)";
    const std::size_t end = out.find('\n', start);
    return out.substr(start + parameter.size() + 1, end - start - parameter.size() - 1);
}

// Either name appearing anywhere in the loader's account counts as GDAL being loaded.
bool loadedGdal(const Outcome& outcome) {
    return outcome.err.find("libgdal.so") != std::string::npos ||
           outcome.err.find("wayquill-gdal") != std::string::npos;
}

// Each test gets a fresh folder and a fresh cache home. Each starts with the plan and a tile that
// is 1000 m everywhere.
struct ModelRun : ::testing::Test {
    TemporaryFolder folder;
    TemporaryFolder cacheHome;
    ModelRun() {
        testing::writeFile(folder / "plan.json", testing::kTwoWaypointPlan);
        fs::create_directory(folder / "terrain");
        testing::writeFile(folder / "terrain" / "N48E011.hgt", heightTile(1000));
    }
    Outcome run() {
        return runWithLoaderAccount(folder.path(), cacheHome.path(),
                                    {"-q", "-p", "summary", "--terrain=terrain", "plan.json"});
    }
};

TEST_F(ModelRun, ARunOverTilesOnlyDoesNotLoadGdal) {
    const Outcome outcome = run();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // With no model present, the tile alone answers for the route and gives the 1000 m takeoff
    // elevation.
    EXPECT_EQ(summaryRow(outcome.out, "terrain tiles"), "N48E011");
    EXPECT_EQ(summaryRow(outcome.out, "takeoff elevation (m)"), "1000.0 (ground at waypoint 1)");
    // The account is there, and names no GDAL.
    EXPECT_NE(outcome.err.find("file="), std::string::npos) << outcome.err;
    EXPECT_FALSE(loadedGdal(outcome));
}

TEST_F(ModelRun, AFinerModelAnswersAndAnUnreadableOneIsNamedOnce) {
    // The fine grid covers both waypoints, so its 700 m replaces the tile's 1000 m. x.tif is named
    // once as unreadable.
    writeGrid(folder / "terrain" / "fine.asc", 10.999, 47.9995, 700);
    testing::writeFile(folder / "terrain" / "x.tif", "no model");
    const Outcome outcome = run();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(summaryRow(outcome.out, "terrain tiles"), "fine.asc, x.tif (unreadable)");
    EXPECT_EQ(summaryRow(outcome.out, "takeoff elevation (m)"), "700.0 (ground at waypoint 1)");
    EXPECT_EQ(summaryRow(outcome.out, "height above ground (m)"), "30.0 .. 40.0");
    EXPECT_TRUE(loadedGdal(outcome));
}

TEST_F(ModelRun, ModelsFarFromTheRouteAreNotOpenedOnceTheirFootprintsAreNoted) {
    // far.asc spans 12.5 to 12.502 E and 47.5 to 47.503 N, away from the route, so the tile
    // N48E011 answers.
    writeGrid(folder / "terrain" / "far.asc", 12.5, 47.5, 700);
    testing::writeFile(folder / "terrain" / "x.tif", "no model");
    const Outcome first = run();
    EXPECT_EQ(summaryRow(first.out, "terrain tiles"), "N48E011, x.tif (unreadable)");
    EXPECT_TRUE(loadedGdal(first));
    // The first run stores its footprints under XDG_CACHE_HOME.
    EXPECT_TRUE(fs::is_regular_file(cacheHome / "wayquill" / "model-footprints"));
    const Outcome next = run();
    // The second run gives the same summary, x.tif's unreadable mark included, from the noted
    // footprints and without loading GDAL.
    EXPECT_EQ(next.out, first.out);
    EXPECT_FALSE(loadedGdal(next));
}

}  // namespace
}  // namespace wayquill
