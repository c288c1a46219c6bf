// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "conversion/reading/plan_value.h"
#include "memory/text_buffer.h"

namespace wayquill {

// Reads plan file bytes into a document block (see PlanValue): the bytes stay where they are, the
// values are added after them. One pass checks every token and lays out each container's block
// of values as the container closes, its elements gathered on a stack until then; where that would
// take more memory than the text itself (plans of millions of tiny values), the reader starts
// again in two passes: the first counts the elements of every container, so that each container's
// block gets exactly its room, opened in place, and the second reads as the one pass does. Both
// give the same values and the same failures: one small recursive-descent method per grammar
// element, with a depth counter so that deep nesting fails cleanly instead of exhausting the
// stack. Throws ParseFailure with the message the user sees, and std::bad_alloc when the document
// would not fit.
class PlanReader {
  public:
    static constexpr int kMaxDepth = 1000;

    enum class Passes { OneWhereItFits, Two };

    // `block` holds the plan text and nothing else. Gives the root value, nullptr when the input
    // holds no value; the block must not grow or move while the root is used. `Two` is for tests
    // of the second way.
    static const PlanValue* read(TextBuffer& block, Passes passes = Passes::OneWhereItFits);
};

}  // namespace wayquill
