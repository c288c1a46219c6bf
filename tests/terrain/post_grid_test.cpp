// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/post_grid.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tile_maker.h"

namespace wayquill {
namespace {

// postBytes returns the grid as a string; each char's bit pattern becomes one byte.
std::vector<std::byte> asBytes(const std::string& bytes) {
    std::vector<std::byte> posts(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) posts[i] = static_cast<std::byte>(bytes[i]);
    return posts;
}

// A tilted plane, on which bilinear interpolation is exact.
constexpr int kPlaneSide = 5;
// At row 1.5, column 3.25 this gives 7 * 1.5 - 3 * 3.25 + 500 = 500.75.
double plane(double row, double column) { return 7 * row - 3 * column + 500; }

// fromNorth and fromWest are fractions of the grid's extent; on a 5-post side, row = fromNorth *
// 4, so 0.375 gives row 1.5 and 0.8125 gives column 3.25.
struct PlaceCase {
    double fromNorth;
    double fromWest;
    double row;  // where the point lies in the grid
    double column;
};

TEST(PostGrid, ATiltedPlaneIsFollowedExactlyBetweenAndOnThePosts) {
    const std::vector<std::byte> posts = asBytes(
        testing::postBytes(kPlaneSide, [](int row, int column) { return plane(row, column); }));
    // Fractions beyond 0 to 1 clamp to the nearest edge: 1.5 gives row 4, -0.5 gives column 0,
    // -2.0 gives row 0 and 7.0 gives column 4.
    const PlaceCase cases[] = {
        {0.375, 0.8125, 1.5, 3.25},  // inside a cell
        {0.5, 0.5, 2, 2},            // on a post
        {0.0, 0.0, 0, 0},            // the north-west corner
        {1.0, 1.0, 4, 4},            // the south-east corner: the last cell's far post
        {1.0, 0.3125, 4, 1.25},      // on the south edge
        {0.625, 1.0, 2.5, 4},        // on the east edge
        {1.5, -0.5, 4, 0},           // beyond the grid: the nearest edge
        {-2.0, 7.0, 0, 4},
    };
    for (const PlaceCase& place : cases) {
        SCOPED_TRACE(std::to_string(place.fromNorth) + ", " + std::to_string(place.fromWest));
        const std::optional<double> ground =
            groundInPostGrid(posts, kPlaneSide, place.fromNorth, place.fromWest);
        ASSERT_TRUE(ground);
        EXPECT_DOUBLE_EQ(*ground, plane(place.row, place.column));
    }
}

constexpr int kVoid = kVoidPost;

struct CellCase {
    std::string what;
    // This order matches the index 2 * row + column used to fill the 2-post grid below.
    std::array<int, 4> posts;  // north-west, north-east, south-west, south-east
    double fromNorth;
    double fromWest;
    std::optional<double> ground;
};

// One cell of four posts, the smallest grid there is.
TEST(PostGrid, VoidPostsAndPostsBeyondTheGroundAreLeftOutAndTheOtherWeightsScaledUp) {
    // Heights from -1000 to 9000 m inclusive count as ground; 9001, -1001 and ±32767 are left out
    // like voids, so in the "beyond" case only 200 keeps weight and is scaled up to the whole. On
    // a void post, or on an edge between two voids, every other post has weight zero, so nothing
    // is given.
    const CellCase cases[] = {
        {"no void", {100, 200, 300, 400}, 0.5, 0.5, 250.0},
        {"one void in the middle", {100, kVoid, 300, 400}, 0.5, 0.5, 800.0 / 3},
        // Weights 9/16, 3/16, 3/16, 1/16 without the first: (3 * 200 + 3 * 300 + 400) / 7.
        {"the nearest post void", {kVoid, 200, 300, 400}, 0.25, 0.25, 1900.0 / 7},
        {"two voids", {kVoid, 200, 300, kVoid}, 0.25, 0.5, (0.375 * 200 + 0.125 * 300) / 0.5},
        {"three voids", {kVoid, kVoid, kVoid, 400}, 0.1, 0.2, 400.0},
        {"all four void", {kVoid, kVoid, kVoid, kVoid}, 0.5, 0.5, std::nullopt},
        {"on a void post, the others without weight", {kVoid, 200, 300, 400}, 0, 0, std::nullopt},
        {"on an edge between two voids", {kVoid, kVoid, 300, 400}, 0, 0.5, std::nullopt},
        {"on a post beside voids", {kVoid, 200, kVoid, kVoid}, 0, 1, 200.0},
        {"on an edge beside a void", {kVoid, 200, 300, 400}, 0, 0.75, 200.0},
        {"the highest and lowest ground", {-1000, 9000, 9000, -1000}, 0.5, 0.5, 4000.0},
        {"the highest ground", {9000, 9000, 9000, 9000}, 0.3, 0.7, 9000.0},
        {"the lowest ground beside a void", {-1000, kVoid, -1000, -1000}, 0.5, 0.5, -1000.0},
        // No ground on Earth lies there: voids as well.
        {"beyond the ground's range", {9001, 200, -1001, 32767}, 0.5, 0.5, 200.0},
        {"all beyond the ground's range", {9001, -32767, -1001, 32767}, 0.5, 0.5, std::nullopt},
    };
    for (const CellCase& cell : cases) {
        SCOPED_TRACE(cell.what);
        const std::vector<std::byte> posts =
            asBytes(testing::postBytes(2, [&](int row, int column) {
                return cell.posts[static_cast<std::size_t>(2 * row + column)];
            }));
        const std::optional<double> ground =
            groundInPostGrid(posts, 2, cell.fromNorth, cell.fromWest);
        // Presence is compared first, so a case that expects nothing never dereferences an empty
        // optional.
        ASSERT_EQ(ground.has_value(), cell.ground.has_value());
        if (ground) {
            EXPECT_DOUBLE_EQ(*ground, *cell.ground);
        }
    }
}

// Only a byte count of exactly 2 * side * side matches: a 3-post grid read as side 2 or 4, one
// byte short, empty, a single 2-byte post with side 1, or a negative side all give nothing.
TEST(PostGrid, AGridOfTheWrongSizeGivesNothing) {
    const std::vector<std::byte> posts = asBytes(testing::postBytes(3, [](int, int) { return 1; }));
    // Every post is 1, so wherever the clamped NaN place lands, the result is 1.0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(groundInPostGrid(posts, 2, 0.5, 0.5));
    EXPECT_FALSE(groundInPostGrid(posts, 4, 0.5, 0.5));
    EXPECT_FALSE(groundInPostGrid({posts.data(), posts.size() - 1}, 3, 0.5, 0.5));
    EXPECT_FALSE(groundInPostGrid({}, 0, 0.5, 0.5));
    EXPECT_FALSE(groundInPostGrid({}, 1, 0.5, 0.5));
    EXPECT_FALSE(groundInPostGrid({posts.data(), 2}, 1, 0.5, 0.5));
    EXPECT_FALSE(groundInPostGrid(posts, -3, 0.5, 0.5));
    // A place that is no number goes to the edge rather than out of the grid.
    EXPECT_EQ(groundInPostGrid(posts, 3, nan, nan), 1.0);
}

// Only 2 * 1201² and 2 * 3601² bytes name a side; neighbouring sizes, a grid of one-byte posts and
// a size whose upper 32 bits alone equal a tile size all give 0.
TEST(PostGrid, OnlyTheTwoTileSizesAreTiles) {
    EXPECT_EQ(postsPerSideOfSize(2 * 1201 * 1201), 1201);
    EXPECT_EQ(postsPerSideOfSize(2 * 3601 * 3601), 3601);
    for (const std::uintmax_t size :
         {std::uintmax_t{0}, std::uintmax_t{2}, std::uintmax_t{1201 * 1201},
          std::uintmax_t{2 * 1201 * 1201 - 1}, std::uintmax_t{2 * 1201 * 1201 + 1},
          std::uintmax_t{2 * 1200 * 1200}, std::uintmax_t{2 * 3601 * 3601 + 2},
          std::uintmax_t{2 * 1201 * 1201} << 32})
        EXPECT_EQ(postsPerSideOfSize(size), 0) << size;
}

}  // namespace
}  // namespace wayquill
