// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/plan_reader.h"

#include <charconv>
#include <system_error>

#include "conversion/plan_reader_number.h"
#include "files/page_prefault.h"

namespace wayquill {

PlanReader::PlanReader(std::string_view bytes, PlanValueStore& store)
    : store_(store), scanner_(bytes, store.text, bytes.size() / 4) {
    // Room for what plans usually hold (a node for every 8 to 13 bytes; decoded texts, beyond
    // the copy of the input, are rare), so that the buffers are not copied again and again while
    // they grow. Reserved memory that stays unused is never touched, so it costs no pages.
    constexpr std::size_t kBytesPerNode = 4;
    store_.nodes.reserve(bytes.size() / kBytesPerNode + 1);
    // The pages that the nodes of a dense plan (a node for every 8 bytes) fill are mapped in one
    // step instead of one fault per page.
    prefaultForWriting(store_.nodes.data(), bytes.size() / 8 * sizeof(PlanValue));
}

void PlanReader::read() {
    // Parsing ends with the first complete value; nothing after it is looked at.
    const PlanToken first = scanner_.next();
    if (first == PlanToken::End || !readValue(first, 0)) return;  // no document

    store_.nodes.push_back(pending_.back());
    for (PlanValue& node : store_.nodes) node.bind(store_.text.data(), store_.nodes.data());
    store_.root = &store_.nodes.back();
}

// Reads the value that begins with `token` onto the pending values; false for a colon, which
// stands for no value. `depth` is the nesting level of the enclosing container (0: none).
bool PlanReader::readValue(PlanToken token, int depth) {
    switch (token) {
        case PlanToken::End:
            scanner_.fail("Unexpected EOF encountered.");
        case PlanToken::Colon:
            return false;
        case PlanToken::Null:
            pending_.push_back(PlanValue::null());
            return true;
        case PlanToken::True:
            pending_.push_back(PlanValue::boolean(true));
            return true;
        case PlanToken::False:
            pending_.push_back(PlanValue::boolean(false));
            return true;
        case PlanToken::String:
            pending_.push_back(PlanValue::text(scanner_.textOffset(), scanner_.textLength()));
            return true;
        case PlanToken::Number:
            readNumber();
            return true;
        case PlanToken::ObjectOpen:
        case PlanToken::ArrayOpen:
            if (depth >= kMaxDepth) scanner_.fail("Nesting too deep.");
            if (token == PlanToken::ObjectOpen)
                readObject(depth + 1);
            else
                readArray(depth + 1);
            return true;
        case PlanToken::ObjectClose:
        case PlanToken::ArrayClose:
        case PlanToken::Comma:
        case PlanToken::Word:
            break;
    }
    scanner_.fail("Unexpected token (" + scanner_.tokenName() + ") encountered.");
}

void PlanReader::readArray(int depth) {
    const std::size_t mark = pending_.size();
    bool afterComma = false;
    for (std::size_t position = 0;; ++position) {
        PlanToken token = scanner_.next();
        if (token == PlanToken::ArrayClose) break;
        // A colon as the first element is dropped; later it is an empty element.
        if (!readValue(token, depth) && position > 0) scanner_.fail("Empty element encountered.");
        token = scanner_.next();
        if (token != PlanToken::Comma && token != PlanToken::ArrayClose)
            scanner_.fail("Expected , or ], got token \"" + scanner_.tokenName() + "\".");
        afterComma = token == PlanToken::Comma;
        if (!afterComma) break;
    }
    if (afterComma) scanner_.fail("Unexpected token (]) encountered.");
    closeContainer(PlanKind::Array, mark);
}

void PlanReader::readObject(int depth) {
    const std::size_t mark = pending_.size();
    bool afterComma = false;
    PlanToken token = scanner_.next();
    while (token != PlanToken::ObjectClose) {
        if (token == PlanToken::String) {
            pending_.push_back(PlanValue::text(scanner_.textOffset(), scanner_.textLength()));
        } else if (token == PlanToken::Word) {
            // Bare names are texts like quoted ones, so that lookups see one kind.
            pending_.push_back(
                PlanValue::text(scanner_.tokenOffset(), scanner_.tokenText().size()));
        } else {
            scanner_.fail("Expected element name, got token \"" + scanner_.tokenName() + "\"");
        }
        if (scanner_.next() != PlanToken::Colon)
            scanner_.fail("Expected colon (:), got token \"" + scanner_.tokenName() + "\".");
        if (!readValue(scanner_.next(), depth)) pending_.push_back(PlanValue::missing());

        token = scanner_.next();
        if (token != PlanToken::Comma && token != PlanToken::ObjectClose)
            scanner_.fail("Expected , or ], got token \"" + scanner_.tokenName() + "\".");
        afterComma = token == PlanToken::Comma;
        if (afterComma) token = scanner_.next();
    }
    if (afterComma) scanner_.fail("Unexpected token (}) encountered.");
    closeContainer(PlanKind::Object, mark);
}

// Whole numbers in the 64-bit ranges stay whole; everything else becomes a double.
void PlanReader::readNumber() {
    const std::string_view text = scanner_.tokenText();
    const char* const last = text.data() + text.size();
    const bool negative = text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    bool wholeForm = !digits.empty();
    for (const char c : digits) wholeForm = wholeForm && c >= '0' && c <= '9';
    if (wholeForm) {
        if (negative) {
            std::int64_t value = 0;
            const auto [end, error] = std::from_chars(text.data(), last, value);
            if (error == std::errc() && end == last) {
                pending_.push_back(PlanValue::integer(value));
                return;
            }
        } else {
            std::uint64_t value = 0;
            const auto [end, error] = std::from_chars(text.data(), last, value);
            if (error == std::errc() && end == last) {
                pending_.push_back(value <= 9223372036854775807u
                                       ? PlanValue::integer(static_cast<std::int64_t>(value))
                                       : PlanValue::unsignedInteger(value));
                return;
            }
        }
    }
    // A token that begins with "." reads, and shows, as if "0" stood before it; the others are
    // read where they stand, without a copy.
    const std::string withZero = text.front() == '.' ? scanner_.numberText() : std::string();
    const std::string_view shown = withZero.empty() ? text : std::string_view(withZero);
    const auto value = readDecimal(shown);
    if (!value) scanner_.fail("Number is not an integer or real number: " + std::string(shown));
    pending_.push_back(PlanValue::floating(*value));
}

// Moves the values of the container opened at `mark` to the store; the container takes their place.
void PlanReader::closeContainer(PlanKind kind, std::size_t mark) {
    const std::size_t first = store_.nodes.size();
    const std::size_t nodeCount = pending_.size() - mark;
    store_.nodes.insert(store_.nodes.end(), pending_.begin() + static_cast<std::ptrdiff_t>(mark),
                        pending_.end());
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(mark), pending_.end());
    const std::size_t count = kind == PlanKind::Object ? nodeCount / 2 : nodeCount;
    pending_.push_back(PlanValue::container(kind, first, count));
}

}  // namespace wayquill
