// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/reading/plan_token.h"

namespace wayquill {

// Kinds of plan values. `Missing` is the value of a member whose value was a colon: the member
// counts for elementCount and elementAt, but has no value (elementAt gives nullptr for it) and
// memberLookup passes over it.
enum class PlanKind : std::uint8_t {
    Object,
    Array,
    String,
    Integer,
    Unsigned,
    Floating,
    Boolean,
    Null,
    Missing
};

// One value of a plan document, four bytes. A document is one block of memory: the plan text,
// then the values. A scalar value holds how far back its token stands in the text, and is read
// from there when asked (its kind, number or text); a container holds how far ahead or back its
// block of values stands: a head (the count, and whether it is an object) and its elements, or for
// an object the name and the value of each member in turn; a member without value (a colon) holds
// none. Holding distances, not addresses, a document can move as a whole.
class PlanValue {
  public:
    PlanKind kind() const;
    bool isObject() const { return isContainer() && (head() & kObject) != 0; }
    bool booleanValue() const { return (*token() | 0x20) == 't'; }
    // String: the text, escapes resolved.
    std::string textValue() const;
    // Whether the kind is Integer, Unsigned or Floating, and then the number.
    bool isNumber() const { return !isContainer() && isNumberStart(*token()); }
    PlanNumber numberValue() const;
    // Object: whether a member name (a String in the first place of a member) is `name`.
    bool isName(std::string_view name) const {
        const char* at = token();
        const char quote = *at;
        if (!isQuote(quote)) return std::string_view(at, wordTokenEnd(at, limit()) - at) == name;
        // The name as it stands, as long as it holds neither escapes nor other than ASCII; the
        // closing quote always comes before the text ends.
        const char* raw = at + 1;
        for (std::size_t i = 0;; ++i) {
            const char c = raw[i];
            if (c == '\\' || (c & 0x80) != 0) return textValue() == name;
            if (c == quote) return i == name.size();
            if (i == name.size() || c != name[i]) return false;
        }
    }
    // isName for a name that isPlainText, by its bytes alone: a quoted member name is such a name
    // exactly when its bytes are the name's and its closing quote follows them.
    bool isPlainName(std::string_view name) const {
        const char* at = token();
        const char quote = *at;
        if (!isQuote(quote)) return isName(name);
        if (static_cast<std::size_t>(limit() - at) <= name.size() + 1) return false;
        return sameBytes(at + 1, name.data(), name.size()) && at[1 + name.size()] == quote;
    }
    // "true" or "false" as nearly every plan writes them, and which; false for any other value
    // (a literal in other letters included), whose kind tells.
    bool lowercaseBoolean(bool& truth) const {
        if (isContainer() || limit() - token() < 6) return false;
        const char* at = token();
        if (std::memcmp(at, "true", 4) == 0 && !isPlanWordChar(at[4])) {
            truth = true;
            return true;
        }
        if (std::memcmp(at, "false", 5) == 0 && !isPlanWordChar(at[5])) {
            truth = false;
            return true;
        }
        return false;
    }
    // A whole number whose token is its own decimal text, as most whole numbers of a plan are: a
    // plain number (scanPlainNumber) of at most kMostWholeDigits digits without point, with no
    // leading zero, and not "-0".
    bool wholeNumberText(std::string_view& text) const {
        if (isContainer()) return false;
        const char* at = token();
        const PlainNumber plain = scanPlainNumber(at);  // the NUL after the text ends the scan
        if (!plain.shortWhole()) return false;
        const char* digits = plain.negative ? at + 1 : at;
        if (*digits == '0' && (plain.digitCount > 1 || plain.negative)) return false;
        text = std::string_view(at, static_cast<std::size_t>(plain.end - at));
        return true;
    }
    // A String or a member name as it stands in the text, when it reads as itself: a bare word,
    // or a quoted text without escapes and with ASCII characters only. False for any other, whose
    // text textValue resolves.
    bool plainText(std::string_view& text) const {
        const char* at = token();
        const char quote = *at;
        if (!isQuote(quote)) {
            text = std::string_view(at, static_cast<std::size_t>(wordTokenEnd(at, limit()) - at));
            return true;
        }
        // The reader checked the string: its closing quote comes before the text ends.
        const char* end = plainRunEnd(at + 1, limit(), quote);
        if (*end != quote) return false;
        text = std::string_view(at + 1, static_cast<std::size_t>(end - at - 1));
        return true;
    }
    // A member value that is a colon.
    bool isMissing() const { return word_ == kMissing; }
    // Where a scalar's token (or a member name's) begins in the text; for scalars only.
    const char* tokenStart() const { return token(); }
    bool isScalar() const { return !isContainer() && !isMissing(); }

    // Elements of an array, members of an object.
    std::size_t count() const { return isContainer() ? head() & kCountMask : 0; }
    // Array: the elements; object: name and value of each member in turn.
    const PlanValue* children() const { return block() + 1; }

    // For the reader. A value of the token at `token`, which stands before this value in the
    // same block of memory, less than kFarthest bytes away.
    void pointAt(const char* token) {
        word_ = static_cast<std::uint32_t>(reinterpret_cast<const char*>(this) - token);
    }
    // A member value that is a colon. Told by the value alone, without a look at the text, as the
    // lookups pass over every member.
    void markMissing() { word_ = kMissing; }
    // A container whose block starts at `block`, after or before this value.
    void holdBlock(const PlanValue* block) {
        word_ = kContainer | (static_cast<std::uint32_t>(block - this) & kDistanceMask);
    }
    // The head of a block: how many elements or members follow, and which kind of container.
    void setHead(std::size_t count, PlanKind kind) {
        word_ = static_cast<std::uint32_t>(count) | (kind == PlanKind::Object ? kObject : 0);
    }
    std::size_t headCount() const { return word_ & kCountMask; }

    // The most a document may hold: the plan text and four bytes for each value.
    static constexpr std::size_t kFarthest = std::size_t{1} << 31;

  private:
    static constexpr std::uint32_t kContainer = 0x8000'0000u;
    static constexpr std::uint32_t kDistanceMask = ~kContainer;
    static constexpr std::uint32_t kObject = 0x8000'0000u;  // in the head
    static constexpr std::uint32_t kCountMask = ~kObject;
    static constexpr std::uint32_t kMissing = 0;  // no token: every token stands before its value

    static bool isQuote(char c) { return c == '"' || c == '\''; }
    // Whether `count` bytes at `a` and `b` are the same: from 4 to 16 bytes, two overlapping
    // loads a side instead of a loop.
    static bool sameBytes(const char* a, const char* b, std::size_t count) {
        if (count >= 8 && count <= 16) return sameEnds<std::uint64_t>(a, b, count);
        if (count >= 4 && count < 8) return sameEnds<std::uint32_t>(a, b, count);
        for (std::size_t i = 0; i < count; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    // The first and the last word of `count` bytes (one to two words) at `a` and `b` compared.
    template <typename Word>
    static bool sameEnds(const char* a, const char* b, std::size_t count) {
        const auto load = [](const char* at) {
            Word word = 0;
            std::memcpy(&word, at, sizeof word);
            return word;
        };
        return ((load(a) ^ load(b)) |
                (load(a + count - sizeof(Word)) ^ load(b + count - sizeof(Word)))) == 0;
    }
    bool isContainer() const { return (word_ & kContainer) != 0; }
    const char* token() const { return reinterpret_cast<const char*>(this) - word_; }
    // Token scans stop here at the latest: the text ends before its values begin.
    const char* limit() const { return reinterpret_cast<const char*>(this); }
    // A container's block: its distance is a signed 31-bit number of values (a document of less
    // than kFarthest bytes holds fewer than 2^29).
    const PlanValue* block() const { return this + (static_cast<std::int32_t>(word_ << 1) >> 1); }
    std::uint32_t head() const { return block()->word_; }

    std::uint32_t word_;
};

static_assert(sizeof(PlanValue) == 4, "plan values stay compact");

}  // namespace wayquill
