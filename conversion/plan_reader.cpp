// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/plan_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

#include "conversion/plan_reader_scanner.h"
#include "conversion/plan_token.h"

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

// A value on its way into its slot: where its token stands in the text (a scalar), which block
// it holds (a container, by its index among the values), or none (a colon in a member's value
// place). A document of less than PlanValue::kFarthest bytes holds fewer than 2^29 values.
using Entry = std::uint32_t;
constexpr Entry kContainerEntry = 0x8000'0000u;
constexpr Entry kMissingEntry = 0xFFFF'FFFFu;

// The values of a document, after its text: `base` is the first.
struct ValueArea {
    const char* text;
    PlanValue* base;

    void store(PlanValue& slot, Entry entry) const {
        if (entry == kMissingEntry)
            slot.markMissing();
        else if ((entry & kContainerEntry) != 0)
            slot.holdBlock(base + (entry & ~kContainerEntry));
        else
            slot.pointAt(text + entry);
    }
    Entry containerEntry(const PlanValue* block) const {
        return kContainerEntry | static_cast<Entry>(block - base);
    }
};

// Blocks whose rooms the first pass counted, each opened in place: the root at the first value,
// then the blocks in the order in which their containers open.
class BlocksCountedFirst {
  public:
    explicit BlocksCountedFirst(ValueArea area) : area_(area) {}

    struct Open {
        PlanValue* block;
    };
    Open open() {
        PlanValue* block = area_.base + nextBlock_;
        nextBlock_ += 1 + block->headCount();
        return {block};
    }
    void add(Open& container, std::size_t index, Entry entry) {
        // The first pass counted at least as many; anything else is a fault of the reader itself.
        if (index >= container.block->headCount())
            throw std::logic_error("plan reader: a block overflows");
        area_.store(container.block[1 + index], entry);
    }
    Entry close(Open& container, std::size_t count, PlanKind kind) {
        container.block->setHead(count, kind);
        return area_.containerEntry(container.block);
    }
    const PlanValue* placeRoot(Entry root) {
        area_.store(area_.base[0], root);
        return area_.base;
    }

  private:
    ValueArea area_;
    std::size_t nextBlock_ = 1;
};

// Thrown where a document read in one pass would need more room than it was given.
struct NoRoomForOnePass {};

// Blocks laid out one after the other as their containers close, the root last: the elements of
// the open containers wait on a stack. Both the blocks and the stack have `room` values at most.
class BlocksAsTheyClose {
  public:
    BlocksAsTheyClose(ValueArea area, TextBuffer& block, std::size_t room)
        // Pages of the stack are only mapped once used.
        : area_(area),
          block_(block),
          room_(room),
          stack_(new Entry[room]),
          top_(stack_.get()),
          stackEnd_(stack_.get() + room) {}

    struct Open {
        Entry* from;
    };
    Open open() const { return {top_}; }
    void add(Open& /*container*/, std::size_t /*index*/, Entry entry) {
        if (top_ == stackEnd_) throw NoRoomForOnePass{};
        *top_++ = entry;
    }
    Entry close(Open& container, std::size_t count, PlanKind kind) {
        const auto elements = static_cast<std::size_t>(top_ - container.from);
        PlanValue* block = take(1 + elements);
        block->setHead(count, kind);
        const Entry* entry = container.from;
        for (std::size_t i = 0; i < elements; ++i) area_.store(block[1 + i], entry[i]);
        top_ = container.from;
        return area_.containerEntry(block);
    }
    const PlanValue* placeRoot(Entry root) {
        PlanValue* slot = take(1);
        area_.store(*slot, root);
        return slot;
    }
    std::size_t used() const { return used_; }

  private:
    PlanValue* take(std::size_t count) {
        if (count > room_ - used_) throw NoRoomForOnePass{};
        // Within the capacity made before the pass: the block does not move, its pages are
        // mapped ahead of the writing.
        block_.tail((used_ + count) * kValueSize);
        PlanValue* at = area_.base + used_;
        used_ += count;
        return at;
    }

    ValueArea area_;
    TextBuffer& block_;
    const std::size_t room_;
    std::size_t used_ = 0;
    std::unique_ptr<Entry[]> stack_;
    Entry* top_;
    Entry* stackEnd_;
};

// The plan grammar, for either layout of the blocks.
template <class Layout>
class PlanGrammar {
  public:
    PlanGrammar(std::string_view text, Layout& layout)
        : scanner_(text), layout_(layout), text_(text.data()) {}

    // Parsing ends with the first complete value; nothing after it is looked at.
    const PlanValue* readDocument() {
        const PlanToken first = scanner_.next();
        if (first == PlanToken::End || first == PlanToken::Colon) return nullptr;  // no document
        return layout_.placeRoot(readValue(first, 0));
    }

  private:
    Entry readValue(PlanToken token, int depth);
    [[noreturn]] void failNoValue() const;
    static bool beginsValue(PlanToken token);
    Entry readArray(int depth);
    Entry readObject(int depth);
    Entry tokenEntry() const { return static_cast<Entry>(scanner_.tokenStart() - text_); }
    // The value that begins with `token`, read in place where it is a scalar needing no check
    // (most values), without the call of readValue.
    Entry readScalarOrValue(PlanToken token, int depth) {
        if ((token == PlanToken::Number && scanner_.plainNumber()) || token == PlanToken::String ||
            token == PlanToken::True || token == PlanToken::False)
            return tokenEntry();
        return readValue(token, depth);
    }

    PlanReaderScanner scanner_;
    Layout& layout_;
    const char* text_;
};

// Reads the value that begins with `token`; a token that begins no value (a colon aside, which
// callers take first) fails. `depth` is the nesting level of the enclosing container (0: none).
template <class Layout>
Entry PlanGrammar<Layout>::readValue(PlanToken token, int depth) {
    // Tested in turn, the most frequent first: a jump table's one indirect branch is harder to
    // predict in a plan's ever-changing run of value kinds.
    if (token == PlanToken::Number) {
        // A token that begins with "." shows as if "0" stood before it, as it reads.
        if (!scanner_.plainNumber() && !isNumberToken(scanner_.tokenText()))
            scanner_.fail(ParseFault::Kind::NumberNotReal, scanner_.numberText());
        return tokenEntry();
    }
    if (token == PlanToken::String || token == PlanToken::True || token == PlanToken::False ||
        token == PlanToken::Null)
        return tokenEntry();
    if (token == PlanToken::ObjectOpen || token == PlanToken::ArrayOpen) {
        if (depth >= PlanReader::kMaxDepth) scanner_.fail(ParseFault::Kind::NestingTooDeep);
        return token == PlanToken::ObjectOpen ? readObject(depth + 1) : readArray(depth + 1);
    }
    failNoValue();
}

// The current token stands where a value must and begins none.
template <class Layout>
void PlanGrammar<Layout>::failNoValue() const {
    if (scanner_.token() == PlanToken::End) scanner_.fail(ParseFault::Kind::UnexpectedEnd);
    scanner_.fail(ParseFault::Kind::UnexpectedToken, scanner_.tokenName());
}

template <class Layout>
bool PlanGrammar<Layout>::beginsValue(PlanToken token) {
    switch (token) {
        case PlanToken::Number:
        case PlanToken::Null:
        case PlanToken::True:
        case PlanToken::False:
        case PlanToken::String:
        case PlanToken::ObjectOpen:
        case PlanToken::ArrayOpen:
            return true;
        default:
            return false;
    }
}

template <class Layout>
Entry PlanGrammar<Layout>::readArray(int depth) {
    auto container = layout_.open();
    std::size_t count = 0;
    bool afterComma = false;
    for (std::size_t position = 0;; ++position) {
        PlanToken token = scanner_.nextValue();
        if (token == PlanToken::ArrayClose) break;
        // A colon as the first element is dropped; later it is an empty element. A value gets
        // its place only once it surely is one: the first pass counted no more.
        if (token == PlanToken::Colon) {
            if (position > 0) scanner_.fail(ParseFault::Kind::EmptyElement);
        } else if (!beginsValue(token)) {
            failNoValue();
        } else {
            const Entry element = readScalarOrValue(token, depth);
            layout_.add(container, count++, element);
        }
        token = scanner_.take(',') ? PlanToken::Comma : scanner_.next();
        if (token != PlanToken::Comma && token != PlanToken::ArrayClose)
            scanner_.fail(ParseFault::Kind::ExpectedSeparator, scanner_.tokenName());
        afterComma = token == PlanToken::Comma;
        if (!afterComma) break;
    }
    if (afterComma) scanner_.fail(ParseFault::Kind::UnexpectedToken, "]");
    return layout_.close(container, count, PlanKind::Array);
}

template <class Layout>
Entry PlanGrammar<Layout>::readObject(int depth) {
    auto container = layout_.open();
    std::size_t count = 0;
    bool afterComma = false;
    PlanToken token = scanner_.nextName();
    while (token != PlanToken::ObjectClose) {
        // Bare names are texts like quoted ones, so that lookups see one kind.
        if (token != PlanToken::String && token != PlanToken::Word)
            scanner_.fail(ParseFault::Kind::ExpectedName, scanner_.tokenName());
        layout_.add(container, 2 * count, tokenEntry());
        if (!scanner_.take(':') && scanner_.next() != PlanToken::Colon)
            scanner_.fail(ParseFault::Kind::ExpectedColon, scanner_.tokenName());
        // A colon in the value's place leaves a member without value.
        token = scanner_.nextValue();
        const Entry value =
            token == PlanToken::Colon ? kMissingEntry : readScalarOrValue(token, depth);
        layout_.add(container, 2 * count + 1, value);
        ++count;

        token = scanner_.take(',') ? PlanToken::Comma : scanner_.next();
        if (token != PlanToken::Comma && token != PlanToken::ObjectClose)
            scanner_.fail(ParseFault::Kind::ExpectedSeparator, scanner_.tokenName());
        afterComma = token == PlanToken::Comma;
        if (afterComma) token = scanner_.nextName();
    }
    if (afterComma) scanner_.fail(ParseFault::Kind::UnexpectedToken, "}");
    return layout_.close(container, count, PlanKind::Object);
}

// Room for the values of one pass beyond the text's own size, for small texts of many values.
constexpr std::size_t kOnePassExtraRoom = 16 * 1024;

}  // namespace

const PlanValue* PlanReader::read(TextBuffer& block, Passes passes) {
    const std::size_t textSize = block.size();
    // A NUL after the text ends every token scan that reaches it; the values start on a
    // four-byte boundary.
    const std::size_t valuesStart = (textSize + 1 + kValueSize - 1) / kValueSize * kValueSize;
    if (valuesStart >= PlanValue::kFarthest) throw std::bad_alloc();
    {
        char* padding = block.tail(valuesStart - textSize);
        std::memset(padding, 0, valuesStart - textSize);
        block.commit(padding + (valuesStart - textSize));
    }
    const auto valueArea = [&] {
        return ValueArea{block.data(), reinterpret_cast<PlanValue*>(block.data() + valuesStart)};
    };

    // One pass where the values take no more room than the text (nearly every plan); the blocks
    // and the stack then use at most that much memory each.
    const std::size_t onePassRoom =
        std::min(textSize + kOnePassExtraRoom, PlanValue::kFarthest - valuesStart) / kValueSize;
    if (passes == Passes::OneWhereItFits) {
        block.reserve(valuesStart + onePassRoom * kValueSize);
        try {
            BlocksAsTheyClose layout(valueArea(), block, onePassRoom);
            PlanGrammar grammar(std::string_view(block.data(), textSize), layout);
            const PlanValue* root = grammar.readDocument();
            block.commit(block.data() + valuesStart + layout.used() * kValueSize);
            return root;
        } catch (const NoRoomForOnePass&) {
            // Read again in two passes, over the same memory.
        }
    }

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

    BlocksCountedFirst layout(valueArea());
    PlanGrammar grammar(std::string_view(block.data(), textSize), layout);
    return grammar.readDocument();
}

}  // namespace wayquill
