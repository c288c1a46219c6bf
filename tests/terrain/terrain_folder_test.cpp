// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/terrain_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_files.h"

namespace wayquill {
namespace {

// A null pointer stands for an unset variable.
struct DefaultFolderCase {
    const char* xdgDataHome;
    const char* home;
    std::string folder;
};

TEST(TerrainFolder, TheDefaultFolderIsBelowTheUsersDataFolder) {
    // The data folder is used only when set, non-empty and absolute; otherwise the home folder
    // plus .local/share is used. A trailing slash is dropped, and with neither variable usable the
    // result is empty.
    const DefaultFolderCase cases[] = {
        {"/data/ann", "/home/ann", "/data/ann/wayquill/terrain"},
        {"/data/ann/", "/home/ann", "/data/ann/wayquill/terrain"},
        {"/data/ann", nullptr, "/data/ann/wayquill/terrain"},
        {nullptr, "/home/ann", "/home/ann/.local/share/wayquill/terrain"},
        {"", "/home/ann", "/home/ann/.local/share/wayquill/terrain"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/wayquill/terrain"},
        {nullptr, "/home/ann/", "/home/ann/.local/share/wayquill/terrain"},
        {nullptr, "/", "/.local/share/wayquill/terrain"},
        {nullptr, nullptr, ""},
        {"", "", ""},
    };
    for (const DefaultFolderCase& place : cases) {
        SCOPED_TRACE(std::string(place.xdgDataHome ? place.xdgDataHome : "(unset)") + " " +
                     (place.home ? place.home : "(unset)"));
        EXPECT_EQ(defaultTerrainFolder(place.xdgDataHome, place.home), place.folder);
    }
}

// The .txt, .part and suffix-less files bear no tile name; a folder, a link to a regular file and
// a dangling link do carry tile names.
TEST(TerrainFolder, TheFilesNamedLikeTilesAreCounted) {
    const testing::TemporaryFolder folder;
    for (const char* name : {"N46E007.hgt", "n47e008.hgt.zip", "S01W072.HGT", "N46E007.hgt.zip",
                             "notes.txt", "N46E009.hgt.part", "N46E009", "N90E000.hgt"})
        testing::writeFile(folder / name, "");
    std::filesystem::create_directory(folder / "N48E009.hgt");
    std::filesystem::create_symlink(folder / "S01W072.HGT", folder / "N49E010.hgt");
    std::filesystem::create_symlink(folder / "absent", folder / "N50E011.hgt");
    EXPECT_EQ(countTerrainTiles(folder.path()), 5u);
    // A trailing slash on the folder makes no difference to the count.
    EXPECT_EQ(countTerrainTiles(folder.path().string() + "/"), 5u);
    // The listing has every name of a tile; the reading finds those of no regular file unreadable.
    EXPECT_EQ(tileFilesIn(folder.path()).size(), 7u);

    // An absent folder, a regular file and an empty path each count zero instead of failing.
    EXPECT_EQ(countTerrainTiles(folder / "absent"), 0u);
    EXPECT_EQ(countTerrainTiles(folder / "notes.txt"), 0u);
    EXPECT_EQ(countTerrainTiles(""), 0u);
}

}  // namespace
}  // namespace wayquill
