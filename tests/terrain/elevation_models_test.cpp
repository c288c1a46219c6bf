// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model_maker.h"
#include "support/test_files.h"
#include "terrain/model_footprints.h"
#include "terrain/terrain_tiles.h"
#include "tile_maker.h"

namespace wayquill {
namespace {

using testing::ModelPlace;
using testing::TemporaryFolder;
using testing::writeFile;
using testing::writeModel;

// A tilted plane in pixels: bilinear interpolation between pixel centres follows it exactly.
double pixelPlane(int column, int row) { return 500 + 2.0 * column - 3.0 * row; }
// A model in WGS 84 of 200 x 200 pixels of 0.0005 deg from 47 deg N, 7 deg E.
const ModelPlace kWgs84Place{200, 200, 7.0, 47.0, 0.0005, 0.0005};
// The plane's height at a point of that model: its place in pixels, from the centre of the first.
double wgs84PlaneAt(double latitude_deg, double longitude_deg) {
    const double column = (longitude_deg - 7.0) / 0.0005 - 0.5;
    const double row = (47.0 - latitude_deg) / 0.0005 - 0.5;
    return 500 + 2.0 * column - 3.0 * row;
}

// A terrain folder that notes no footprints.
TerrainTiles tilesOf(const TemporaryFolder& folder) { return TerrainTiles(folder.path(), ""); }

struct PlaceCase {
    std::string what;
    double latitude_deg;
    double longitude_deg;
};

TEST(ElevationModels, AModelInWgs84FollowsAPlaneExactlyAtAndBetweenPixelCentres) {
    const TemporaryFolder folder;
    writeModel(folder / "plane.tif", kWgs84Place, pixelPlane);
    TerrainTiles tiles = tilesOf(folder);
    const PlaceCase cases[] = {
        {"a pixel's centre", 47.0 - 10.5 * 0.0005, 7.0 + 20.5 * 0.0005},
        {"between four centres", 47.0 - 10.9 * 0.0005, 7.0 + 20.2 * 0.0005},
        {"on an edge between two", 47.0 - 100 * 0.0005, 7.0 + 150.5 * 0.0005},
        {"inside the last centres", 47.0 - 199.4 * 0.0005, 7.0 + 199.3 * 0.0005},
    };
    for (const PlaceCase& place : cases) {
        SCOPED_TRACE(place.what);
        const std::optional<double> ground =
            tiles.elevationAt_m(place.latitude_deg, place.longitude_deg);
        ASSERT_TRUE(ground);
        EXPECT_NEAR(*ground, wgs84PlaneAt(place.latitude_deg, place.longitude_deg), 1e-6);
    }
    // The outer half of an edge pixel takes that pixel's value; beyond the model, nothing.
    EXPECT_NEAR(tiles.elevationAt_m(47.0 - 0.2 * 0.0005, 7.0 + 0.1 * 0.0005).value(),
                pixelPlane(0, 0), 1e-9);
    EXPECT_FALSE(tiles.elevationAt_m(47.0001, 7.01));
    EXPECT_FALSE(tiles.elevationAt_m(46.95, 6.9999));
    EXPECT_TRUE(tiles.unreadableModels().empty());
}

// A plane in the Swiss national grid (LV95): known at every point given in the grid's metres.
double gridPlane(double east_m, double north_m) {
    return 600 + 0.01 * (east_m - 2600000) - 0.02 * (north_m - 1200000);
}

TEST(ElevationModels, AModelInANationalGridIsPlacedThroughItsCoordinateSystem) {
    const TemporaryFolder folder;
    // 2 m pixels, 500 x 400, from 2600000 E, 1200800 N.
    const ModelPlace place{500, 400, 2600000, 1200800, 2, 2, "EPSG:2056"};
    writeModel(folder / "swiss_2m.tif", place, [](int column, int row) {
        return gridPlane(2600000 + 2 * column + 1, 1200800 - 2 * row - 1);
    });
    TerrainTiles tiles = tilesOf(folder);
    for (const auto& [east_m, north_m] :
         {std::pair{2600101.0, 1200701.0}, std::pair{2600250.3, 1200333.7},
          std::pair{2600998.0, 1200002.5}, std::pair{2600500.0, 1200400.0}}) {
        SCOPED_TRACE(std::to_string(east_m) + " " + std::to_string(north_m));
        // The point asked, in WGS 84, and where the grid places it (the way back through PROJ may
        // land a millimetre apart).
        const auto [longitude, latitude] =
            testing::toLongitudeLatitude("EPSG:2056", east_m, north_m);
        const auto [east, north] = testing::fromLongitudeLatitude("EPSG:2056", longitude, latitude);
        ASSERT_NEAR(east, east_m, 0.01);
        ASSERT_NEAR(north, north_m, 0.01);
        const std::optional<double> ground = tiles.elevationAt_m(latitude, longitude);
        ASSERT_TRUE(ground);
        EXPECT_NEAR(*ground, gridPlane(east, north), 1e-6);
    }
}

TEST(ElevationModels, NodataNaNAndValuesBeyondTheGroundAreVoidsAndTheOtherWeightsScaledUp) {
    const TemporaryFolder folder;
    writeModel(
        folder / "voids.tif", kWgs84Place,
        [](int column, int row) {
            if (column == 10 && row == 10) return -9999.0;       // nodata
            if (column == 30 && row == 10) return std::nan("");  // not a number
            if (column == 50 && row == 10) return 9000.5;        // above any ground
            if (column == 70 && row == 10) return -1000.5;       // below any ground
            if (column >= 90 && column <= 91 && row >= 10 && row <= 11) return -9999.0;
            return pixelPlane(column, row);
        },
        -9999.0);
    TerrainTiles tiles = tilesOf(folder);
    for (const int voidColumn : {10, 30, 50, 70}) {
        SCOPED_TRACE(voidColumn);
        // Halfway between the centres of the void pixel and of its three neighbours east and south.
        const double latitude = 47.0 - 11 * 0.0005;
        const double longitude = 7.0 + (voidColumn + 1) * 0.0005;
        const double others = (pixelPlane(voidColumn + 1, 10) + pixelPlane(voidColumn, 11) +
                               pixelPlane(voidColumn + 1, 11)) /
                              3;
        EXPECT_NEAR(tiles.elevationAt_m(latitude, longitude).value(), others, 1e-9);
        // On the void pixel's centre: no other pixel has weight.
        EXPECT_FALSE(tiles.elevationAt_m(47.0 - 10.5 * 0.0005, 7.0 + (voidColumn + 0.5) * 0.0005));
    }
    EXPECT_FALSE(tiles.elevationAt_m(47.0 - 11 * 0.0005, 7.0 + 91 * 0.0005));
}

TEST(ElevationModels, AMosaicIsReadAcrossTheSeamsOfItsModels) {
    const TemporaryFolder folder;
    const TemporaryFolder parts;
    // Two halves of the plane, west and east, joined by a virtual mosaic.
    ModelPlace west = kWgs84Place;
    west.columns = 100;
    ModelPlace east = kWgs84Place;
    east.columns = 100;
    east.west = 7.0 + 100 * 0.0005;
    writeModel(parts / "west.tif", west, pixelPlane);
    writeModel(parts / "east.tif", east,
               [](int column, int row) { return pixelPlane(column + 100, row); });
    testing::writeMosaic(folder / "mosaic.vrt", {parts / "west.tif", parts / "east.tif"});
    TerrainTiles tiles = tilesOf(folder);
    for (const double column : {99.7, 100.0, 100.2, 150.0, 20.0}) {
        const double latitude = 47.0 - 33.3 * 0.0005;
        const double longitude = 7.0 + column * 0.0005;
        EXPECT_NEAR(tiles.elevationAt_m(latitude, longitude).value(),
                    wgs84PlaneAt(latitude, longitude), 1e-6)
            << column;
    }
}

TEST(ElevationModels, TheFinestSourceWithGroundAnswersAndTheTileFillsInAroundIt) {
    const TemporaryFolder folder;
    // A tile of 3 arc-seconds (about 93 m) at 1000 m over 46 to 47 deg N, 7 to 8 deg E.
    writeFile(folder / "N46E007.hgt", testing::postBytes(1201, [](int, int) { return 1000; }));
    // A fine model (about 56 m) with a hole of nodata, and a coarse one (about 1.1 km) at 200 m
    // over the tile and its eastern neighbour, which has no file.
    const ModelPlace fine{20, 20, 7.5, 46.5, 0.0005, 0.0005};
    writeModel(
        folder / "fine.tif", fine, [](int column, int) { return column < 10 ? 300.0 : -9999.0; },
        -9999.0);
    const ModelPlace coarse{200, 100, 7.0, 47.0, 0.01, 0.01};
    writeModel(folder / "coarse.tif", coarse, [](int, int) { return 200.0; });
    TerrainTiles tiles = tilesOf(folder);
    const std::vector<GroundPoint> points{
        {46.495, 7.502},  // in the fine model
        {46.495, 7.509},  // in its hole: the tile
        {46.2, 7.2},      // the tile, finer than the coarse model
        {46.5, 8.5},      // no tile: the coarse model
        {45.5, 7.5},      // nothing
    };
    std::vector<double> grounds(points.size());
    std::vector<int> models(points.size());
    tiles.elevationsAt_m(points, grounds, models);
    EXPECT_DOUBLE_EQ(grounds[0], 300.0);
    EXPECT_EQ(tiles.modelName(models[0]), "fine.tif");
    EXPECT_DOUBLE_EQ(grounds[1], 1000.0);
    EXPECT_EQ(models[1], kNoModel);
    EXPECT_DOUBLE_EQ(grounds[2], 1000.0);
    EXPECT_EQ(models[2], kNoModel);
    EXPECT_DOUBLE_EQ(grounds[3], 200.0);
    EXPECT_EQ(tiles.modelName(models[3]), "coarse.tif");
    EXPECT_TRUE(std::isnan(grounds[4]));
    EXPECT_EQ(models[4], kNoModel);
    // One point at a time, the same.
    EXPECT_DOUBLE_EQ(tiles.elevationAt_m(46.495, 7.502).value(), 300.0);
    EXPECT_DOUBLE_EQ(tiles.elevationAt_m(46.5, 8.5).value(), 200.0);
}

TEST(ElevationModels, ASourceAsFineAsAnotherAnswersByTheFirstFileName) {
    // Pixels of 3 arc-seconds, as the tile's posts: the first name answers, byte by byte.
    const ModelPlace place{120, 120, 7.0 - 1.0 / 2400, 47.0 + 1.0 / 2400, 1.0 / 1200, 1.0 / 1200};
    for (const auto& [name, fromModel] :
         {std::pair{"A.tif", true}, std::pair{"a.tif", false}, std::pair{"N46E007.hgt.tif", false},
          std::pair{"N46E007.TIF", true}}) {
        SCOPED_TRACE(name);
        const TemporaryFolder folder;
        writeFile(folder / "N46E007.hgt", testing::postBytes(1201, [](int, int) { return 1000; }));
        writeModel(folder / name, place, [](int, int) { return 300.0; });
        TerrainTiles tiles = tilesOf(folder);
        EXPECT_DOUBLE_EQ(tiles.elevationAt_m(46.99, 7.01).value(), fromModel ? 300.0 : 1000.0);
    }
}

TEST(ElevationModels, ModelsThatCannotBeReadOrPlacedAndNamesOfNoRegularFileAreUnreadable) {
    const TemporaryFolder folder;
    writeModel(folder / "good.tif", kWgs84Place, pixelPlane);
    ModelPlace nowhere = kWgs84Place;
    nowhere.system.clear();
    writeModel(folder / "nowhere.tif", nowhere, pixelPlane);
    writeFile(folder / "random.tif", std::string(4096, '\x5a'));
    writeFile(folder / "empty.asc", "");
    ASSERT_EQ(::mkfifo((folder / "pipe.tif").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder.vrt");
    std::filesystem::create_symlink(folder / "loop2.tiff", folder / "loop1.tiff");
    std::filesystem::create_symlink(folder / "loop1.tiff", folder / "loop2.tiff");
    writeFile(folder / "notes.txt", "not a model");
    TerrainTiles tiles = tilesOf(folder);
    EXPECT_NEAR(tiles.elevationAt_m(46.99, 7.01).value(), wgs84PlaneAt(46.99, 7.01), 1e-6);
    EXPECT_EQ(tiles.unreadableModels(),
              (std::vector<std::string>{"empty.asc", "folder.vrt", "loop1.tiff", "loop2.tiff",
                                        "nowhere.tif", "pipe.tif", "random.tif"}));
    const TerrainFileCount count = countTerrainFiles(folder.path());
    EXPECT_EQ(count.models, 4u);
    EXPECT_EQ(count.tiles, 0u);
}

TEST(ElevationModels, FootprintsNotedOnceSpareOpeningTheModelsARouteDoesNotTouch) {
    const TemporaryFolder folder;
    const TemporaryFolder cacheHome;
    const std::string cache = defaultFootprintCacheFile(cacheHome.path().c_str(), nullptr);
    writeModel(folder / "near.tif", kWgs84Place, pixelPlane);
    ModelPlace far = kWgs84Place;
    far.west = 9.0;
    writeModel(folder / "far.tif", far, pixelPlane);
    {
        TerrainTiles first(folder.path(), cache);
        EXPECT_NEAR(first.elevationAt_m(46.99, 7.01).value(), wgs84PlaneAt(46.99, 7.01), 1e-6);
    }
    ASSERT_TRUE(std::filesystem::is_regular_file(cache));
    // The far model spoilt, its size and time kept: a run that does not touch it does not open it.
    const auto time = std::filesystem::last_write_time(folder / "far.tif");
    const auto size = std::filesystem::file_size(folder / "far.tif");
    writeFile(folder / "far.tif", std::string(size, '\0'));
    std::filesystem::last_write_time(folder / "far.tif", time);
    {
        TerrainTiles next(folder.path(), cache);
        EXPECT_NEAR(next.elevationAt_m(46.99, 7.01).value(), wgs84PlaneAt(46.99, 7.01), 1e-6);
        EXPECT_TRUE(next.unreadableModels().empty());
        // Touched, it is opened and found unreadable.
        EXPECT_FALSE(next.elevationAt_m(46.99, 9.01));
        EXPECT_EQ(next.unreadableModels(), std::vector<std::string>{"far.tif"});
    }
    // A new time: opened again, and noted unreadable.
    std::filesystem::last_write_time(folder / "far.tif", time + std::chrono::seconds(5));
    {
        TerrainTiles later(folder.path(), cache);
        EXPECT_EQ(later.unreadableModels(), std::vector<std::string>{"far.tif"});
    }
    const std::string noted = testing::readFile(cache);
    EXPECT_NE(noted.find(" unreadable " + resolvedFolder(folder.path()) + "/far.tif\n"),
              std::string::npos)
        << noted;
}

TEST(ElevationModels, ABrokenFootprintCacheIsIgnoredAndWrittenAnew) {
    const TemporaryFolder folder;
    const TemporaryFolder cacheHome;
    const std::string cache = (cacheHome / "footprints").string();
    writeModel(folder / "near.tif", kWgs84Place, pixelPlane);
    const std::string path = resolvedFolder(folder.path()) + "/near.tif";
    const auto size = std::filesystem::file_size(folder / "near.tif");
    const std::string wrongTime = std::to_string(size) + " 1 ";
    for (const std::string& broken :
         {std::string("garbage\n"), std::string("wayquill model footprints 1\n1 2 3"),
          "wayquill model footprints 1\n" + wrongTime + "-5 7 nan 1 2 3 4 " + path + "\n",
          "wayquill model footprints 1\n" + wrongTime + "1 1 9 1 8 3 4 " + path + "\n",
          "wayquill model footprints 1\n" + wrongTime + "1 1 1 1 2 3 4 relative.tif\n",
          std::string(100, '\xff')}) {
        writeFile(cache, broken);
        EXPECT_FALSE(FootprintCache::read(broken)) << broken;
        TerrainTiles tiles(folder.path(), cache);
        EXPECT_NEAR(tiles.elevationAt_m(46.99, 7.01).value(), wgs84PlaneAt(46.99, 7.01), 1e-6);
        EXPECT_TRUE(FootprintCache::read(testing::readFile(cache))) << testing::readFile(cache);
    }
    // A cache file that is no regular file is not read, nor does it block.
    std::filesystem::remove(cache);
    ASSERT_EQ(::mkfifo(cache.c_str(), 0600), 0);
    TerrainTiles tiles(folder.path(), cache);
    EXPECT_NEAR(tiles.elevationAt_m(46.99, 7.01).value(), wgs84PlaneAt(46.99, 7.01), 1e-6);
}

TEST(ElevationModels, TheFootprintCacheTextReadsBackAsWritten) {
    std::map<std::string, NotedModel> noted;
    noted["/a/b c.tif"] = {123, -4, ModelFootprint{3, 4, -7.25, 46.5, 7.125, 47.0 + 1e-13, 2.0001}};
    noted["/a/x.vrt"] = {0, 1'700'000'000'123'456'789, std::nullopt};
    const std::optional<std::map<std::string, NotedModel>> read =
        FootprintCache::read(FootprintCache::textOf(noted));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    const NotedModel& first = read->at("/a/b c.tif");
    EXPECT_EQ(first.size, 123u);
    EXPECT_EQ(first.modified_ns, -4);
    ASSERT_TRUE(first.footprint);
    EXPECT_EQ(first.footprint->north_deg, 47.0 + 1e-13);
    EXPECT_EQ(first.footprint->pixel_m, 2.0001);
    EXPECT_FALSE(read->at("/a/x.vrt").footprint);
    EXPECT_EQ(read->at("/a/x.vrt").modified_ns, 1'700'000'000'123'456'789);
}

}  // namespace
}  // namespace wayquill
