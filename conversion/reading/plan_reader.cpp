// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/reading/plan_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>

#include "conversion/reading/plan_reader_scanner.h"
#include "conversion/reading/plan_reader_two_pass.h"
#include "conversion/reading/plan_token.h"

namespace wayquill {
namespace {

constexpr std::size_t kValueSize = sizeof(PlanValue);

// A value on its way into its slot: where its token stands in the text (a scalar), which block
// it holds (a container, by its index among the values), or none (a colon in a member's value
// place). A document of less than PlanValue::kFarthest bytes holds fewer than 2^29 values.
using Entry = std::uint32_t;
constexpr Entry kContainerEntry = 0x8000'0000u;
constexpr Entry kMissingEntry = 0xFFFF'FFFFu;
// A value that found no room in one pass (no value of a document has this entry): the pass
// gives up, handing it up to the root, and the text is read again in two passes.
constexpr Entry kNoRoomEntry = 0xFFFF'FFFEu;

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
    // Always true: the first pass counted the room of every block.
    bool add(Open& container, std::size_t index, Entry entry) {
        // The first pass counted at least as many; anything else is a fault of the reader itself.
        if (index >= container.block->headCount())
            throw std::logic_error("plan reader: a block overflows");
        area_.store(container.block[1 + index], entry);
        return true;
    }
    Entry close(Open& container, std::size_t count, PlanKind kind) {
        container.block->setHead(count, kind);
        return area_.containerEntry(container.block);
    }
    std::optional<const PlanValue*> placeRoot(Entry root) {
        area_.store(area_.base[0], root);
        return area_.base;
    }

  private:
    ValueArea area_;
    std::size_t nextBlock_ = 1;
};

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
    // False where the entry or the stack found no room: the pass gives up.
    bool add(Open& /*container*/, std::size_t /*index*/, Entry entry) {
        if (entry == kNoRoomEntry || top_ == stackEnd_) [[unlikely]]
            return false;
        *top_++ = entry;
        return true;
    }
    // kNoRoomEntry where the block finds no room.
    Entry close(Open& container, std::size_t count, PlanKind kind) {
        const auto elements = static_cast<std::size_t>(top_ - container.from);
        PlanValue* block = take(1 + elements);
        if (block == nullptr) return kNoRoomEntry;
        block->setHead(count, kind);
        const Entry* entry = container.from;
        for (std::size_t i = 0; i < elements; ++i) area_.store(block[1 + i], entry[i]);
        top_ = container.from;
        return area_.containerEntry(block);
    }
    // Nothing where the root found no room.
    std::optional<const PlanValue*> placeRoot(Entry root) {
        PlanValue* slot = root == kNoRoomEntry ? nullptr : take(1);
        if (slot == nullptr) return std::nullopt;
        area_.store(*slot, root);
        return slot;
    }
    std::size_t used() const { return used_; }

  private:
    // Room for `count` values, or nullptr where there is none.
    PlanValue* take(std::size_t count) {
        if (count > room_ - used_) return nullptr;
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

    // Parsing ends with the first complete value; nothing after it is looked at. Gives the root,
    // nullptr for no document, or nothing where the layout found no room.
    std::optional<const PlanValue*> readDocument() {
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
            if (!layout_.add(container, count++, element)) [[unlikely]]
                return kNoRoomEntry;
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
        if (!layout_.add(container, 2 * count, tokenEntry())) [[unlikely]]
            return kNoRoomEntry;
        if (!scanner_.take(':') && scanner_.next() != PlanToken::Colon)
            scanner_.fail(ParseFault::Kind::ExpectedColon, scanner_.tokenName());
        // A colon in the value's place leaves a member without value.
        token = scanner_.nextValue();
        const Entry value =
            token == PlanToken::Colon ? kMissingEntry : readScalarOrValue(token, depth);
        if (!layout_.add(container, 2 * count + 1, value)) [[unlikely]]
            return kNoRoomEntry;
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
        BlocksAsTheyClose layout(valueArea(), block, onePassRoom);
        PlanGrammar grammar(std::string_view(block.data(), textSize), layout);
        if (const std::optional<const PlanValue*> root = grammar.readDocument()) {
            block.commit(block.data() + valuesStart + layout.used() * kValueSize);
            return *root;
        }
        // No room: read again in two passes, over the same memory, once the stack is freed.
    }

    layOutCountedBlocks(block, textSize, valuesStart);
    BlocksCountedFirst layout(valueArea());
    PlanGrammar grammar(std::string_view(block.data(), textSize), layout);
    return *grammar.readDocument();  // the counted blocks always have room
}

}  // namespace wayquill
