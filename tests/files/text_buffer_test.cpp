// SPDX-License-Identifier: GPL-3.0-or-later
// The output buffer keeps every byte as it grows through its steps: realloc below 2 MiB, a
// mapping of its own from 2 MiB, remapped larger at 4 MiB, 8 MiB and so on.
#include "memory/text_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace wayquill {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Distinct lines, so that a lost, doubled or moved piece shows.
std::string line(std::size_t number) { return "line " + std::to_string(number) + "\n"; }

// Grows both texts alike, half by append and half by writing into the tail, to past `size`.
void growTo(TextBuffer& buffer, std::string& expected, std::size_t size) {
    for (std::size_t number = expected.size(); expected.size() < size; ++number) {
        const std::string text = line(number);
        if (number % 2 == 0) {
            buffer.append(text);
        } else {
            char* tail = buffer.tail(text.size() + 64);  // room asked beyond what is written
            std::memcpy(tail, text.data(), text.size());
            buffer.commit(tail + text.size());
        }
        expected += text;
    }
}

TEST(TextBuffer, KeepsItsTextThroughEveryGrowthStep) {
    TextBuffer buffer;
    std::string expected;
    for (const std::size_t step : {kMiB, 2 * kMiB, 4 * kMiB, 8 * kMiB, 9 * kMiB}) {
        growTo(buffer, expected, step + 1);
        ASSERT_EQ(buffer.size(), expected.size());
        ASSERT_TRUE(buffer.view() == expected) << "after growing past " << step << " bytes";
    }
}

TEST(TextBuffer, OneAppendLargerThanTwoSteps) {
    TextBuffer buffer;
    buffer.append("head\n");
    const std::string large(5 * kMiB + 3, 'x');
    buffer.append(large);
    buffer.append("tail\n");
    EXPECT_EQ(buffer.view(), "head\n" + large + "tail\n");
}

TEST(TextBuffer, MovesAndClearsWithItsMapping) {
    TextBuffer buffer;
    std::string expected;
    growTo(buffer, expected, 3 * kMiB);

    TextBuffer moved(std::move(buffer));
    EXPECT_EQ(buffer.size(), 0u);  // the moved-from buffer is empty
    EXPECT_TRUE(moved.view() == expected);

    TextBuffer small;
    small.append("small");
    small = std::move(moved);  // the small buffer's memory is released, the mapping taken over
    EXPECT_TRUE(small.view() == expected);

    // Cleared, the mapping is written again from its start.
    small.clear();
    std::string again = "cleared\n";  // shifts every line against the text before
    small.append(again);
    growTo(small, again, 5 * kMiB);
    EXPECT_TRUE(small.view() == again);
}

// A buffer given its room ahead keeps its bytes where they are while it grows to that room, small
// or mapped: readers may hold on to them.
TEST(TextBuffer, ReservedRoomKeepsTheTextInPlace) {
    for (const std::size_t room : {std::size_t{1000}, 3 * kMiB}) {
        TextBuffer buffer;
        buffer.append("first\n");
        buffer.reserve(room);
        ASSERT_GE(buffer.capacity(), room);
        const char* const start = buffer.view().data();
        std::string expected = "first\n";
        growTo(buffer, expected, room - 100);
        EXPECT_EQ(buffer.view().data(), start) << room;
        EXPECT_TRUE(buffer.view() == expected) << room;
        buffer.reserve(10);  // less than it has: nothing changes
        EXPECT_EQ(buffer.view().data(), start) << room;
    }
}

}  // namespace
}  // namespace wayquill
