// SPDX-License-Identifier: GPL-3.0-or-later
// The file sink's pieces, written on its own thread, against the bytes in the order given.
#include "conversion/file_sink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "support/test_files.h"

namespace wayquill {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

constexpr std::size_t kCapacity = 4096;

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Hands `count` pieces of `size` bytes over, each of its own letter, keeping what they should give.
void handPieces(FileSink& sink, std::unique_ptr<char[]>& memory, int count, std::size_t size,
                std::string& expected) {
    for (int i = 0; i < count; ++i) {
        const char letter = static_cast<char>('a' + (expected.size() / 7 + i) % 26);
        std::memset(memory.get(), letter, size);
        expected.append(size, letter);
        memory = sink.handOver(std::move(memory), size, kCapacity);
        ASSERT_TRUE(memory);
    }
}

// Full pieces (written on the sink's thread), short ones and plain writes, in any mix: the file
// holds them in the order given, replacing the old file only on commit.
TEST(FileSink, WritesPiecesAndBytesInTheOrderGiven) {
    TemporaryFolder folder;
    const fs::path file = folder / "out.gpx";
    testing::writeFile(file, "the old file");
    FileSink sink(file.string());
    ASSERT_TRUE(sink.opened());
    auto memory = std::make_unique<char[]>(kCapacity);
    std::string expected;
    handPieces(sink, memory, 5, kCapacity, expected);
    sink.write("<between>");
    expected += "<between>";
    handPieces(sink, memory, 40, kCapacity - 17, expected);
    handPieces(sink, memory, 1, 100, expected);  // a short piece, written by the caller
    handPieces(sink, memory, 20, kCapacity, expected);
    EXPECT_EQ(testing::readFile(file), "the old file");
    ASSERT_TRUE(sink.commit());
    EXPECT_EQ(testing::readFile(file), expected);
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"out.gpx"});
}

// A sink dropped with pieces waiting leaves the old file and nothing else.
TEST(FileSink, DroppedWithoutCommitLeavesTheOldFile) {
    TemporaryFolder folder;
    const fs::path file = folder / "out.gpx";
    testing::writeFile(file, "the old file");
    {
        FileSink sink(file.string());
        auto memory = std::make_unique<char[]>(kCapacity);
        std::string expected;
        handPieces(sink, memory, 30, kCapacity, expected);
    }
    EXPECT_EQ(testing::readFile(file), "the old file");
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"out.gpx"});
}

// A sink that could not begin its file takes the pieces and fails its commit.
TEST(FileSink, UnopenedSinkTakesPiecesAndFails) {
    TemporaryFolder folder;
    FileSink sink((folder / "no such folder" / "out.gpx").string());
    EXPECT_FALSE(sink.opened());
    auto memory = std::make_unique<char[]>(kCapacity);
    std::string expected;
    handPieces(sink, memory, 4, kCapacity, expected);
    EXPECT_FALSE(sink.commit());
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{});
}

}  // namespace
}  // namespace wayquill
