// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "conversion/plan_reader_scanner.h"
#include "conversion/plan_value.h"
#include "files/text_buffer.h"

namespace wayquill {

// Reads plan file bytes into a document block (see PlanValue): the bytes stay where they are, the
// values are added after them. A first pass counts the elements of every container, so that each
// container's block gets exactly its room and no value is ever moved or held twice; the second
// pass checks every token and writes the values: one small recursive-descent method per grammar
// element, with a depth counter so that deep nesting fails cleanly instead of exhausting the
// stack. Throws ParseFailure with the message the user sees, and std::bad_alloc when the document
// would not fit.
class PlanReader {
  public:
    static constexpr int kMaxDepth = 1000;

    // `block` holds the plan text and nothing else. Gives the root value, nullptr when the input
    // holds no value; the block must not grow or move while the root is used.
    static const PlanValue* read(TextBuffer& block);

  private:
    PlanReader(std::string_view text, PlanValue* values) : scanner_(text), values_(values) {}

    void readValue(PlanToken token, int depth, PlanValue& slot);
    [[noreturn]] void failNoValue() const;
    static bool beginsValue(PlanToken token);
    void readArray(int depth, PlanValue& slot);
    void readObject(int depth, PlanValue& slot);
    // The block of the container opened next, held by `slot`.
    PlanValue* openBlock(PlanValue& slot);
    // The value at `index` of `block`.
    static PlanValue& slotAt(PlanValue* block, std::size_t index);

    PlanReaderScanner scanner_;
    PlanValue* values_;
    std::size_t nextBlock_ = 1;  // values_[0] holds the root
};

}  // namespace wayquill
