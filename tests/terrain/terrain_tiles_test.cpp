// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/terrain_tiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/test_files.h"
#include "terrain/post_grid.h"
#include "tile_maker.h"

namespace wayquill {
namespace {

using testing::postBytes;
using testing::TemporaryFolder;
using testing::writeFile;
using testing::writeZip;

// Tilted planes, on which bilinear interpolation is exact; all heights of a 1 arc-second tile
// lie in the ground's range, -1000 to 9000 m.
int planeA(int row, int column) { return row - column + 4000; }
// Where planeA falls eastward, planeB rises; the integer planes fill the posts, and heightA and
// heightB below evaluate the same planes at fractional positions.
int planeB(int row, int column) { return -row + column + 1000; }

// Where a point lies in the post grid of its tile, and the plane's height there.
double planeAt(double (*plane)(double, double), TileKey key, int postsPerSide, double latitude_deg,
               double longitude_deg) {
    // Rows run south from the tile's north edge at key.latitude_deg + 1; with 1201 posts, latitude
    // 46.5 in tile 46 gives (47 - 46.5) * 1200 = row 600.
    const double row = (key.latitude_deg + 1 - latitude_deg) * (postsPerSide - 1);
    // Longitude 7.25 in tile 7 gives (7.25 - 7) * 1200 = column 300.
    const double column = (longitude_deg - key.longitude_deg) * (postsPerSide - 1);
    return plane(row, column);
}
double heightA(double row, double column) { return row - column + 4000; }
double heightB(double row, double column) { return -row + column + 1000; }

std::string tileA(int postsPerSide) { return postBytes(postsPerSide, planeA); }

struct TileFormCase {
    std::string what;
    int postsPerSide;
    std::string fileName;
    // Stored puts the tile in the zip uncompressed, Deflated compresses it, and Plain writes the
    // bare .hgt file.
    enum { Plain, Deflated, Stored } form;
};

TEST(TerrainTiles, PlainAndZippedTilesOfBothSizesGiveTheGroundBetweenTheirPosts) {
    // The cases cover both sizes, plain and zipped forms, and file names in either letter case.
    const TileFormCase cases[] = {
        {"3 arc-seconds, plain", 1201, "N46E007.hgt", TileFormCase::Plain},
        {"1 arc-second, plain", 3601, "N46E007.hgt", TileFormCase::Plain},
        {"3 arc-seconds, zipped", 1201, "N46E007.hgt.zip", TileFormCase::Deflated},
        {"1 arc-second, zipped", 3601, "N46E007.hgt.zip", TileFormCase::Deflated},
        {"1 arc-second, stored in a zip", 3601, "N46E007.HGT.ZIP", TileFormCase::Stored},
        {"a name in lower case", 1201, "n46e007.hgt", TileFormCase::Plain},
        {"zipped, a lower-case member in a folder", 1201, "n46e007.hgt.zip",
         TileFormCase::Deflated},
    };
    const TileKey key{46, 7};
    for (const TileFormCase& form : cases) {
        SCOPED_TRACE(form.what);
        const TemporaryFolder folder;
        const std::string posts = tileA(form.postsPerSide);
        if (form.form == TileFormCase::Plain) {
            writeFile(folder / form.fileName, posts);
        } else {
            // A lower-case zip name gets its member in a subfolder, so the tile is found by its
            // base name whatever folder it sits in and with another member beside it.
            const std::string member = form.fileName[0] == 'n' ? "srtm/n46e007.hgt" : "N46E007.hgt";
            writeZip(folder / form.fileName, {{"readme.txt", "made by a test"}, {member, posts}},
                     form.form == TileFormCase::Deflated);
        }
        TerrainTiles tiles(folder.path());
        TerrainTiles& ground = tiles;
        EXPECT_EQ(ground.tileState(key), TileState::Present);
        // The points include the tile's south-west corner and one just inside its north-east
        // corner.
        for (const auto& [latitude, longitude] : std::vector<std::pair<double, double>>{
                 {46.5, 7.25}, {46.123456, 7.987654}, {46.0, 7.0}, {46.999999, 7.999999}}) {
            const std::optional<double> elevation = ground.elevationAt_m(latitude, longitude);
            ASSERT_TRUE(elevation) << latitude << ", " << longitude;
            EXPECT_NEAR(*elevation, planeAt(heightA, key, form.postsPerSide, latitude, longitude),
                        1e-6)
                << latitude << ", " << longitude;
        }
    }
}

// A point on a tile boundary belongs to the tile whose name is the floor of its latitude and
// longitude.
TEST(TerrainTiles, APointOnATilesEdgeOrCornerIsInTheTileItsFloorsName) {
    // Four tiles around 47 deg N, 8 deg E, each with a plane of its own.
    const TemporaryFolder folder;
    writeFile(folder / "N46E007.hgt", postBytes(1201, planeA));
    writeFile(folder / "N47E007.hgt", postBytes(1201, planeB));
    writeFile(folder / "N46E008.hgt", postBytes(1201, [](int, int) { return 300; }));
    // Only the south-west post of N47E008 is 4000, so reading 4000 at 47 N, 8 E shows that this
    // exact post was used.
    writeFile(folder / "N47E008.hgt", postBytes(1201, [](int row, int column) {
                  return row == 1200 && column == 0 ? 4000 : 400;
              }));
    TerrainTiles tiles(folder.path());
    // The south edge of N47E007, not the north edge of N46E007.
    EXPECT_DOUBLE_EQ(tiles.elevationAt_m(47.0, 7.5).value(), heightB(1200, 600));
    // 46.9999999 stays in N46E007, at row (47 - 46.9999999) * 1200 = 1.2e-4, just below its north
    // edge.
    EXPECT_NEAR(tiles.elevationAt_m(46.9999999, 7.5).value(), heightA(1200 * 1e-7, 600), 1e-6);
    // The west edge of N46E008.
    EXPECT_DOUBLE_EQ(tiles.elevationAt_m(46.5, 8.0).value(), 300.0);
    // The corner: the south-west post of N47E008.
    EXPECT_DOUBLE_EQ(tiles.elevationAt_m(47.0, 8.0).value(), 4000.0);
    // Back and forth between tiles: each lookup in its own tile.
    for (int round = 0; round < 3; ++round) {
        // Alternating lookups across three tiles must keep returning each tile's own plane.
        EXPECT_DOUBLE_EQ(tiles.elevationAt_m(46.5, 7.5).value(), heightA(600, 600));
        EXPECT_DOUBLE_EQ(tiles.elevationAt_m(46.5, 8.5).value(), 300.0);
        EXPECT_DOUBLE_EQ(tiles.elevationAt_m(47.5, 7.5).value(), heightB(600, 600));
    }
}

// S01 covers latitudes -1 to 0 and W072 covers longitudes -72 to -71, so tile names hold the floor
// of the coordinates here too.
TEST(TerrainTiles, TilesSouthAndWestAreNamedAndReadTheSameWay) {
    const TemporaryFolder folder;
    writeFile(folder / "S01W072.hgt", postBytes(1201, planeA));
    writeFile(folder / "S34E151.hgt", postBytes(1201, planeB));
    writeFile(folder / "N40W074.hgt", postBytes(1201, planeB));
    TerrainTiles tiles(folder.path());
    // Row (0 - -0.25) * 1200 = 300; column (-71.75 + 72) * 1200 = 300.
    EXPECT_DOUBLE_EQ(tiles.elevationAt_m(-0.25, -71.75).value(), heightA(300, 300));
    EXPECT_DOUBLE_EQ(tiles.elevationAt_m(-1.0, -72.0).value(),
                     heightA(1200, 0));  // south-west corner
    // Longitude -71 - 1/1200 is one post short of the east edge: column (1 - 1/1200) * 1200 =
    // 1199.
    EXPECT_NEAR(tiles.elevationAt_m(-0.5, -71.0 - 1.0 / 1200).value(), heightA(600, 1199), 1e-6);
    // In S34E151 the north edge lies at -33, so row (-33 + 33.75) * 1200 = 900 and column 0.5 *
    // 1200 = 600.
    EXPECT_DOUBLE_EQ(tiles.elevationAt_m(-33.75, 151.5).value(), heightB(900, 600));
    // Longitude -74.0 is the west edge of W074, column 0.
    EXPECT_DOUBLE_EQ(tiles.elevationAt_m(40.5, -74.0).value(), heightB(600, 0));
    // Just over the edges: the neighbours, which are missing.
    EXPECT_FALSE(tiles.elevationAt_m(0.0, -71.5));
    // Latitude 0.0 floors to tile N00W072 and longitude -71.0 to S01W071; neither file exists.
    EXPECT_FALSE(tiles.elevationAt_m(-0.5, -71.0));
    EXPECT_EQ(tiles.tileState({0, -72}), TileState::Missing);
}

TEST(TerrainTiles, VoidsAreLeftOutAndAllVoidIsUnknown) {
    const TemporaryFolder folder;
    // The two westernmost posts of the south row void; everything else the plane.
    writeFile(folder / "N46E007.hgt", postBytes(1201, [](int row, int column) {
                  return row == 1200 && column < 2 ? kVoidPost : planeA(row, column);
              }));
    writeFile(folder / "N10E010.hgt", postBytes(1201, [](int, int) { return kVoidPost; }));
    TerrainTiles tiles(folder.path());
    // In the south-west cell, midway: the two posts of row 1199, equally weighted.
    const double step = 1.0 / 1200;
    // At the cell's middle every post weighs 1/4; with the two south posts void, the two north
    // posts share the weight equally.
    EXPECT_DOUBLE_EQ(tiles.elevationAt_m(46.0 + step / 2, 7.0 + step / 2).value(),
                     (heightA(1199, 0) + heightA(1199, 1)) / 2);
    // On the void south-west corner post, and between the two voids: nothing else has weight.
    EXPECT_FALSE(tiles.elevationAt_m(46.0, 7.0));
    // On the south edge between the two void posts, the north posts have weight zero, so no ground
    // remains.
    EXPECT_FALSE(tiles.elevationAt_m(46.0, 7.0 + step / 2));
    // Beside them on the south edge: the next post alone.
    EXPECT_DOUBLE_EQ(tiles.elevationAt_m(46.0, 7.0 + 1.5 * step).value(), heightA(1200, 2));
    // A tile of voids only is there, but gives no ground.
    EXPECT_EQ(tiles.tileState({10, 10}), TileState::Present);
    // The tile holds only voids, so every point in it, corner included, gives nothing.
    EXPECT_FALSE(tiles.elevationAt_m(10.5, 10.5));
    EXPECT_FALSE(tiles.elevationAt_m(10.0, 10.0));
}

TEST(TerrainTiles, ManyPointsAtOnceGiveWhatEachGivesAlone) {
    const TemporaryFolder folder;
    writeFile(folder / "N46E007.hgt", postBytes(1201, [](int row, int column) {
                  return row == 1200 && column < 2 ? kVoidPost : planeA(row, column);
              }));
    writeFile(folder / "N46E008.hgt", postBytes(1201, planeB));
    writeFile(folder / "N10E010.hgt", postBytes(1201, [](int, int) { return kVoidPost; }));
    // An existing file that is no tile makes N11E010 unreadable, distinct from the missing
    // N12E010.
    writeFile(folder / "N11E010.hgt", "no tile");
    const double step = 1.0 / 1200;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Within a tile, across tile edges and back, on voids, in a tile of voids, an unreadable
    // and a missing tile, beyond the earth and not numbers at all.
    const std::vector<GroundPoint> points = {
        {46.5, 7.25},
        {46.5, 7.75},
        {46.5, 8.0},
        {46.5, 8.5},
        {46.5, 7.999999},
        {46.0, 7.0},
        {46.0, 7.0 + step / 2},
        {46.0 + step / 2, 7.0 + step / 2},
        {47.0, 8.0},
        {10.5, 10.5},
        {11.5, 10.5},
        {12.5, 10.5},
        {95.0, 7.5},
        {nan, 7.5},
        {46.5, nan},
        {46.25, 7.25},
        {46.5, 1e300},
        {46.75, 8.25},
    };
    // Separate objects keep the single lookups from sharing anything read by the batch.
    TerrainTiles alone(folder.path());
    TerrainTiles together(folder.path());
    // The -1.0 fill shows any entry the batch left unwritten; a point without ground must come
    // back as NaN.
    std::vector<double> grounds(points.size(), -1.0);
    together.elevationsAt_m(points, grounds);
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        const std::optional<double> expected =
            alone.elevationAt_m(points[i].latitude_deg, points[i].longitude_deg);
        // The values are compared with exact equality, so the batch must compute the very same
        // doubles as the single lookup.
        if (expected)
            EXPECT_EQ(grounds[i], *expected);
        else
            EXPECT_TRUE(std::isnan(grounds[i]));
    }
    // Entry 0, 46.5 N 7.25 E, lies at row 600, column 300 of N46E007.
    EXPECT_EQ(grounds[0], heightA(600, 300));
    // Entry 3, 46.5 N 8.5 E, lies at row 600, column 600 of N46E008.
    EXPECT_EQ(grounds[3], heightB(600, 600));
    // Entry 5 is the void south-west corner post of N46E007.
    EXPECT_TRUE(std::isnan(grounds[5]));
}

TEST(TerrainTiles, TheHighestAndLowestGroundIsReadAndPostsBeyondItAreVoids) {
    const TemporaryFolder folder;
    writeFile(folder / "N46E007.hgt", postBytes(1201, [](int row, int column) {
                  // A checkerboard of the two extreme heights, both still inside the ground's
                  // range.
                  return (row + column) % 2 == 0 ? 9000 : -1000;
              }));
    // Posts beyond the ground's range, as a file of random bytes holds them: voids.
    writeFile(folder / "N46E008.hgt", postBytes(1201, [](int row, int column) {
                  return row == 0 && column == 1 ? 100 : (row + column) % 2 == 0 ? 9001 : -1001;
              }));
    writeFile(folder / "N46E009.hgt",
              postBytes(1201, [](int row, int) { return row % 2 == 0 ? 32767 : -32767; }));
    TerrainTiles tiles(folder.path());
    const double step = 1.0 / 1200;
    // 46 N, 7 E is row 1200, column 0; 1200 + 0 is even, so the post is 9000.
    EXPECT_DOUBLE_EQ(tiles.elevationAt_m(46.0, 7.0).value(), 9000.0);
    EXPECT_NEAR(tiles.elevationAt_m(46.0, 7.0 + step).value(), -1000.0, 1e-6);
    // At the cell's middle two 9000 and two -1000 posts weigh 1/4 each: (2 * 9000 - 2 * 1000) / 4
    // = 4000.
    EXPECT_NEAR(tiles.elevationAt_m(46.0 + step / 2, 7.0 + step / 2).value(), 4000.0, 1e-6);
    // Row 0.5, column 0.5 of N46E008: of the cell's posts only row 0, column 1 holds 100, and the
    // others, 9001 or -1001, are void.
    EXPECT_DOUBLE_EQ(tiles.elevationAt_m(47.0 - step / 2, 8.0 + step / 2).value(), 100.0);
    EXPECT_FALSE(tiles.elevationAt_m(46.5, 8.5));
    // Every post of N46E009 is ±32767, so nothing is ground, yet the tile still counts as present.
    EXPECT_FALSE(tiles.elevationAt_m(46.5, 9.5));
    EXPECT_EQ(tiles.tileState({46, 9}), TileState::Present);
}

struct BadTileCase {
    std::string what;
    std::string fileName;
    std::string bytes;                        // a plain file, when there are no members
    std::vector<testing::ZipMember> members;  // a zip file
};

TEST(TerrainTiles, AFileThatIsNoTileIsUnreadableAndGivesNoGround) {
    const std::string tile = postBytes(1201, planeA);
    // A 3 arc-second tile must hold exactly 2 * 1201 * 1201 bytes; a zip must be a real archive
    // holding a member named for this very tile, of that size.
    const BadTileCase cases[] = {
        {"an empty file", "N46E007.hgt", "", {}},
        {"one byte short", "N46E007.hgt", tile.substr(1), {}},
        {"one byte over", "N46E007.hgt", tile + "x", {}},
        {"1200 posts a side", "N46E007.hgt", postBytes(1200, planeA), {}},
        {"1201 one-byte posts a side", "N46E007.hgt", tile.substr(0, 1201 * 1201), {}},
        {"no zip", "N46E007.hgt.zip", tile, {}},
        {"an empty zip",
         "N46E007.hgt.zip",
         std::string("PK\x05\x06", 4) + std::string(18, '\0'),
         {}},
        {"a zip of another tile", "N46E007.hgt.zip", "", {{"N46E008.hgt", tile}}},
        {"a zip of another file", "N46E007.hgt.zip", "", {{"N46E007.txt", tile}}},
        {"a zip of a tile of a wrong size", "N46E007.hgt.zip", "", {{"N46E007.hgt", tile + "xx"}}},
        {"a zip of an empty tile", "N46E007.hgt.zip", "", {{"N46E007.hgt", ""}}},
    };
    for (const BadTileCase& bad : cases) {
        SCOPED_TRACE(bad.what);
        const TemporaryFolder folder;
        if (bad.members.empty()) {
            writeFile(folder / bad.fileName, bad.bytes);
        } else {
            writeZip(folder / bad.fileName, bad.members);
        }
        TerrainTiles tiles(folder.path());
        // The file is there, so the tile is unreadable rather than missing.
        EXPECT_EQ(tiles.tileState({46, 7}), TileState::Unreadable);
        EXPECT_FALSE(tiles.elevationAt_m(46.5, 7.5));
    }
}

TEST(TerrainTiles, AZippedTileWhoseBytesAreDamagedIsUnreadable) {
    const TemporaryFolder folder;
    // With false the tile is stored uncompressed, so the middle of the archive lies in the tile's
    // bytes.
    writeZip(folder / "N46E007.hgt.zip", {{"N46E007.hgt", postBytes(1201, planeA)}}, false);
    // A byte in the middle of the stored tile: the checksum no longer fits.
    std::string zip = testing::readFile(folder / "N46E007.hgt.zip");
    // Flipping bits in that byte keeps the size but breaks the stored checksum.
    zip[zip.size() / 2] = static_cast<char>(zip[zip.size() / 2] ^ 0x55);
    writeFile(folder / "N46E007.hgt.zip", zip);
    TerrainTiles tiles(folder.path());
    EXPECT_EQ(tiles.tileState({46, 7}), TileState::Unreadable);
}

TEST(TerrainTiles, ATileWithoutAFileIsMissingAsIsEveryTileOfAMissingFolder) {
    const TemporaryFolder folder;
    writeFile(folder / "N46E007.hgt", postBytes(1201, planeA));
    // A .part file bears no tile name, so N46E009 stays missing.
    writeFile(folder / "N46E009.hgt.part", postBytes(1201, planeA));
    TerrainTiles tiles(folder.path());
    EXPECT_EQ(tiles.tileState({46, 7}), TileState::Present);
    for (const TileKey missing : {TileKey{46, 8}, TileKey{46, 9}, TileKey{-47, -8}}) {
        EXPECT_EQ(tiles.tileState(missing), TileState::Missing) << tileName(missing);
    }
    EXPECT_FALSE(tiles.elevationAt_m(46.5, 8.5));

    // An absent folder, a regular file given as the folder and an empty path each leave every tile
    // missing, while folder() still returns the path as given.
    for (const std::string& absent :
         {(folder / "absent").string(), (folder / "N46E007.hgt").string(), std::string()}) {
        TerrainTiles none(absent);
        EXPECT_EQ(none.folder(), absent);
        EXPECT_EQ(none.tileState({46, 7}), TileState::Missing) << absent;
        EXPECT_FALSE(none.elevationAt_m(46.5, 7.5)) << absent;
    }
}

// Names of tiles that are no regular files: read, each would block or fail; they are unreadable
// tiles, never opened (a FIFO opened for reading would wait for a writer for ever).
TEST(TerrainTiles, ANameOfNoRegularFileIsAnUnreadableTileAndNeverBlocks) {
    const TemporaryFolder folder;
    std::filesystem::create_directory(folder / "N46E007.hgt");
    // mkfifo returns 0 when the FIFO is made; two FIFOs stand for a plain and a zipped name.
    ASSERT_EQ(::mkfifo((folder / "N46E008.hgt").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder / "N46E009.hgt.zip").c_str(), 0600), 0);
    // The two links point at each other, so neither resolves.
    std::filesystem::create_symlink(folder / "N46E011.hgt", folder / "N46E010.hgt");
    std::filesystem::create_symlink(folder / "N46E010.hgt", folder / "N46E011.hgt");
    // A link to a character device, which is no regular file.
    std::filesystem::create_symlink("/dev/zero", folder / "N46E012.hgt");
    std::filesystem::create_symlink(folder / "N46E007.hgt", folder / "N46E013.hgt");
    // A dangling link, counted as unreadable here rather than missing.
    std::filesystem::create_symlink(folder / "absent", folder / "N46E014.hgt");
    // A folder beside a regular zipped file of the same tile: the file is read.
    std::filesystem::create_directory(folder / "N46E015.hgt");
    writeZip(folder / "N46E015.hgt.zip", {{"N46E015.hgt", postBytes(1201, planeB)}});
    TerrainTiles tiles(folder.path());
    for (int longitude = 7; longitude <= 14; ++longitude) {
        const TileKey key{46, longitude};
        EXPECT_EQ(tiles.tileState(key), TileState::Unreadable) << tileName(key);
        EXPECT_FALSE(tiles.elevationAt_m(46.5, longitude + 0.5)) << tileName(key);
    }
    // 46.5 N 15.5 E reads row 600, column 600 of the zipped planeB tile.
    EXPECT_DOUBLE_EQ(tiles.elevationAt_m(46.5, 15.5).value(), heightB(600, 600));
}

TEST(TerrainTiles, APlainTileIsPreferredToAZippedOneOfTheSameTile) {
    const TemporaryFolder folder;
    writeFile(folder / "N46E007.hgt", postBytes(1201, planeA));
    writeZip(folder / "N46E007.hgt.zip", {{"N46E007.hgt", postBytes(1201, planeB)}});
    TerrainTiles tiles(folder.path());
    // The planeA height shows that the plain file was read and the zip was ignored.
    EXPECT_DOUBLE_EQ(tiles.elevationAt_m(46.5, 7.5).value(), heightA(600, 600));
}

TEST(TerrainTiles, TheFolderAsFirstSeenAndEachTileAsFirstReadServeTheObjectsLife) {
    const TemporaryFolder folder;
    writeFile(folder / "N46E007.hgt", postBytes(1201, planeA));
    writeZip(folder / "N46E008.hgt.zip", {{"N46E008.hgt", postBytes(1201, planeB)}});
    TerrainTiles tiles(folder.path());
    EXPECT_DOUBLE_EQ(tiles.elevationAt_m(46.5, 7.5).value(), heightA(600, 600));
    EXPECT_DOUBLE_EQ(tiles.elevationAt_m(46.5, 8.5).value(), heightB(600, 600));
    EXPECT_EQ(tiles.tileState({46, 9}), TileState::Missing);

    std::filesystem::remove(folder / "N46E007.hgt");
    std::filesystem::remove(folder / "N46E008.hgt.zip");
    writeFile(folder / "N46E009.hgt", postBytes(1201, planeA));
    // The file is gone, but the tile read earlier still serves this object.
    EXPECT_EQ(tiles.tileState({46, 7}), TileState::Present);
    // Row (47 - 46.25) * 1200 = 900, column 0.25 * 1200 = 300.
    EXPECT_DOUBLE_EQ(tiles.elevationAt_m(46.25, 7.25).value(), heightA(900, 300));
    EXPECT_DOUBLE_EQ(tiles.elevationAt_m(46.25, 8.25).value(), heightB(900, 300));
    // A tile file added after the folder was first seen stays missing for this object.
    EXPECT_EQ(tiles.tileState({46, 9}), TileState::Missing);
    // A new object sees the folder as it is now.
    TerrainTiles later(folder.path());
    // A new object lists the folder afresh, so the removed tile is missing and the added one
    // present.
    EXPECT_EQ(later.tileState({46, 7}), TileState::Missing);
    EXPECT_EQ(later.tileState({46, 9}), TileState::Present);
}

}  // namespace
}  // namespace wayquill
