// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/reading/plan_reader_two_pass.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>

#include "conversion/reading/plan_reader.h"
#include "conversion/reading/plan_token.h"
#include "conversion/reading/plan_value.h"

namespace wayquill {
namespace {

constexpr std::size_t kValueSize = sizeof(PlanValue);

// What a byte means to the first pass: blanks and the characters of numbers and words (Other)
// do not matter to it. A NUL stops the search for the others, as one stands after the text.
enum class ByteClass : std::uint8_t { Other, Quote, Open, Close, Comma, Nul };

constexpr std::array<ByteClass, 256> kByteClasses = [] {
    std::array<ByteClass, 256> classes{};  // Other
    for (const unsigned char c : {'"', '\''}) classes[c] = ByteClass::Quote;
    for (const unsigned char c : {'[', '{'}) classes[c] = ByteClass::Open;
    for (const unsigned char c : {']', '}'}) classes[c] = ByteClass::Close;
    classes[','] = ByteClass::Comma;
    classes[0] = ByteClass::Nul;
    return classes;
}();

ByteClass byteClass(char c) { return kByteClasses[static_cast<unsigned char>(c)]; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Where the opening quote at `at` finds its closing quote, as the reader will: a backslash takes
// the character after it along; a line break or the end of the text first gives `size`.
std::size_t stringEnd(const char* text, std::size_t at, std::size_t size) {
    const char quote = text[at];
    const char* const limit = text + size;
    for (const char* p = text + at + 1;;) {
        p = plainRunEnd(p, limit, quote);
        if (p == limit) return size;
        const char c = *p;
        if (c == quote) return static_cast<std::size_t>(p - text) + 1;
        if (c == '\n' || c == '\r') return size;
        if (c == '\\') {
            if (p + 1 == limit || p[1] == '\n' || p[1] == '\r') return size;
            p += 2;
        } else {
            ++p;  // a byte of a character other than ASCII
        }
    }
}

// The first pass: for every container in the order in which they open, the room its block needs,
// one value after the text each. The room is the number of commas plus one, members counting
// twice (name and value), or none for a container closed right after it opens: never less than
// what the second pass finds. The pass stops where the second will stop at the latest: at the end
// of the first value, at the nesting limit, or at a string not closed on its line. Gives the
// number of containers. The text must be followed by a NUL.
std::size_t countRooms(TextBuffer& block, std::size_t textSize) {
    struct Open {
        std::size_t index;  // of the container, in opening order
        std::size_t commas;
        bool object;
        bool empty;
    };
    std::array<Open, PlanReader::kMaxDepth> open{};
    std::size_t depth = 0;
    std::size_t containers = 0;
    const std::size_t roomsStart = block.size();
    const auto closeRoom = [&](const Open& container) {
        const std::size_t room =
            container.empty ? 0 : (container.commas + 1) * (container.object ? 2 : 1);
        // More than fits a value cannot fit the document either.
        const auto value = static_cast<std::uint32_t>(std::min<std::size_t>(room, UINT32_MAX));
        std::memcpy(block.data() + roomsStart + container.index * kValueSize, &value, kValueSize);
    };

    const char* text = block.data();
    std::size_t p = 0;
    while (p < textSize && isBlank(text[p])) ++p;
    if (p == textSize || byteClass(text[p]) != ByteClass::Open) return 0;
    while (p < textSize) {
        while (byteClass(text[p]) == ByteClass::Other) ++p;
        const char c = text[p];
        switch (byteClass(c)) {
            case ByteClass::Other:
                break;
            case ByteClass::Nul:
                ++p;  // the end of the text, or a NUL in it
                break;
            case ByteClass::Quote:
                p = stringEnd(text, p, textSize);  // the end of the text when not closed
                break;
            case ByteClass::Open: {
                if (depth == PlanReader::kMaxDepth) {
                    p = textSize;
                    break;
                }
                std::size_t next = p + 1;
                while (next < textSize && isBlank(text[next])) ++next;
                const bool object = c == '{';
                const bool empty = next < textSize && text[next] == (object ? '}' : ']');
                open[depth++] = {containers++, 0, object, empty};
                block.commit(block.tail(kValueSize) + kValueSize);
                text = block.data();  // growing may have moved the block
                ++p;
                break;
            }
            case ByteClass::Close:
                closeRoom(open[--depth]);
                // The first value is complete.
                p = depth == 0 ? textSize : p + 1;
                break;
            case ByteClass::Comma:
                ++open[depth - 1].commas;
                ++p;
                break;
        }
    }
    while (depth > 0) closeRoom(open[--depth]);
    return containers;
}

}  // namespace

void layOutCountedBlocks(TextBuffer& block, std::size_t textSize, std::size_t valuesStart) {
    // The rooms, one value each, become the heads of the blocks: block j starts after the root
    // and the blocks before it. Spread from the last, each head lands beyond the rooms not yet
    // moved.
    const std::size_t containers = countRooms(block, textSize);
    const auto valueAt = [&](std::size_t index) {
        return reinterpret_cast<PlanValue*>(block.data() + valuesStart + index * kValueSize);
    };
    const auto roomAt = [&](std::size_t index) {
        std::uint32_t room = 0;
        std::memcpy(&room, valueAt(index), kValueSize);
        return std::size_t{room};
    };
    std::size_t valueCount = 1;
    for (std::size_t j = 0; j < containers; ++j) valueCount += 1 + roomAt(j);
    if (valueCount > (PlanValue::kFarthest - valuesStart) / kValueSize) throw std::bad_alloc();
    const std::size_t added = (valueCount - containers) * kValueSize;
    block.commit(block.tail(added) + added);
    std::size_t head = valueCount;
    for (std::size_t j = containers; j-- > 0;) {
        const std::size_t room = roomAt(j);
        head -= 1 + room;
        valueAt(head)->setHead(room, PlanKind::Array);
    }
}

}  // namespace wayquill
