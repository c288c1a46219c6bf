// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wayquill {

class PlanValue;

// The tree of values read from one plan file. An input that holds no value at all gives a
// document without root ("no document"); that is no failure.
class PlanDocument {
  public:
    PlanDocument();
    PlanDocument(PlanDocument&&) noexcept;
    PlanDocument& operator=(PlanDocument&&) noexcept;
    ~PlanDocument();

    // nullptr for no document.
    const PlanValue* root() const;

    // Reads the whole plan file text; throws ParseFailure with the user-facing message.
    static PlanDocument parse(std::string_view bytes);

  private:
    struct Tree;
    std::unique_ptr<Tree> tree_;
};

// Lookups take and give nullptr for "absent"; they never fail.
// The last member of that name when an object has several; nullptr for non-objects.
const PlanValue* memberLookup(const PlanValue* value, std::string_view name);
// Elements of an array, members of an object, 0 for anything else.
std::size_t elementCount(const PlanValue* value);
// The element (array) or member value (object, document order) at a position below elementCount.
const PlanValue* elementAt(const PlanValue* value, std::size_t position);

}  // namespace wayquill
