// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "conversion/plan_reader_scanner.h"
#include "conversion/plan_value.h"

namespace wayquill {

// The nodes and texts of one plan document. Once read, neither grows again, so values point
// into both.
struct PlanValueStore {
    std::vector<PlanValue> nodes;
    std::string text;
    const PlanValue* root = nullptr;  // nullptr: the input holds no value
};

// Reads plan file bytes into a store: one small recursive-descent method per grammar element,
// with a depth counter so that deep nesting fails cleanly instead of exhausting the stack.
// Throws ParseFailure with the message the user sees. The store must not move while it is read.
class PlanReader {
  public:
    static constexpr int kMaxDepth = 1000;

    PlanReader(std::string_view bytes, PlanValueStore& store);
    void read();

  private:
    bool readValue(PlanToken token, int depth);
    void readArray(int depth);
    void readObject(int depth);
    void readNumber();
    void closeContainer(PlanKind kind, std::size_t mark);

    PlanValueStore& store_;
    PlanReaderScanner scanner_;
    // Values of the containers still open, each container's in a run at the top.
    std::vector<PlanValue> pending_;
};

}  // namespace wayquill
