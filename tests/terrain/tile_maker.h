// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Terrain tiles made by the tests themselves: posts from a formula, written plain or zipped.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wayquill::testing {

// A height for each post: row 0 at the north edge, column 0 at the west edge.
using PostHeights = std::function<int(int row, int column)>;

// The bytes of a square grid of big-endian 16-bit posts.
std::string postBytes(int postsPerSide, const PostHeights& height);

struct ZipMember {
    std::string name;
    std::string bytes;
};

// A zip file holding the members, compressed or stored.
void writeZip(const std::filesystem::path& file, const std::vector<ZipMember>& members,
              bool compressed = true);

}  // namespace wayquill::testing
