// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes: the reader either gives a document or a parse failure with a message, and every
// reading of every value either gives a value or a reading failure.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "conversion/errors.h"
#include "conversion/plan_document.h"
#include "conversion/plan_readings.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto document = wayquill::PlanDocument::parse(
            std::string_view(reinterpret_cast<const char*>(data), size));
        readEverything(document.root(), 0);
    } catch (const wayquill::ParseFailure& failure) {
        if (std::string_view(failure.what()).empty()) __builtin_trap();
    }
    return 0;
}
