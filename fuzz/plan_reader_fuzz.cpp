// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes: the reader either gives a document or a parse failure with a message, and every
// reading of every value either gives a value or a reading failure. Read in one pass and in two,
// the bytes give the same document or the same failure.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/failures/errors.h"
#include "conversion/reading/plan_document.h"
#include "conversion/reading/plan_reader.h"
#include "conversion/reading/plan_readings.h"

namespace {

void readEverything(const wayquill::PlanValue* value, int depth) {
    using namespace wayquill;
    try {
        (void)readText(value);
    } catch (const ReadingFailure&) {
    }
    try {
        (void)readNumber(value);
    } catch (const ReadingFailure&) {
    }
    try {
        (void)readWholeNumber(value);
    } catch (const ReadingFailure&) {
    }
    (void)memberLookup(value, "title");
    if (depth > 50) return;
    for (std::size_t i = 0; i < elementCount(value) && i < 64; ++i) {
        readEverything(elementAt(value, i), depth + 1);
    }
}

// The document as text: each value's kind, and a scalar's token text or a container's elements.
void describe(const wayquill::PlanValue* value, std::string& out) {
    using namespace wayquill;
    if (value == nullptr) {
        out += '-';
        return;
    }
    out += static_cast<char>('0' + static_cast<int>(value->kind()));
    if (value->kind() == PlanKind::String) out += value->textValue();
    if (value->isNumber()) out += readText(value);
    const bool object = value->isObject();
    for (std::size_t i = 0; i < elementCount(value); ++i) {
        out += object ? '{' : '[';
        if (object) out += value->children()[2 * i].textValue();
        describe(elementAt(value, i), out);
    }
    out += ']';
}

// The document's description, or its failure's message.
std::string readOneWay(std::string_view bytes, wayquill::PlanReader::Passes passes) {
    wayquill::TextBuffer block;
    block.append(bytes);
    try {
        std::string out = "document ";
        describe(wayquill::PlanReader::read(block, passes), out);
        return out;
    } catch (const wayquill::ParseFailure& failure) {
        return std::string("failure ") + failure.what();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const auto document = wayquill::PlanDocument::parse(bytes);
        readEverything(document.root(), 0);
    } catch (const wayquill::ParseFailure& failure) {
        if (std::string_view(failure.what()).empty()) __builtin_trap();
    }
    if (readOneWay(bytes, wayquill::PlanReader::Passes::OneWhereItFits) !=
        readOneWay(bytes, wayquill::PlanReader::Passes::Two))
        __builtin_trap();
    return 0;
}
