// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "conversion/reading/plan_value.h"
#include "memory/text_buffer.h"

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
    // The plan text the document was read from.
    std::string_view text() const { return block_.view().substr(0, textSize_); }

    // Reads the whole plan file text; throws ParseFailure with the user-facing message, and
    // std::bad_alloc when the document does not fit in memory. The first form takes the text over
    // (the document's values are added after it), the second copies it.
    static PlanDocument parse(TextBuffer&& text);
    static PlanDocument parse(std::string_view bytes);

  private:
    TextBuffer block_;  // the plan text and the values (see PlanValue)
    const PlanValue* root_ = nullptr;
    std::size_t textSize_ = 0;
};

// Lookups take and give nullptr for "absent"; they never fail.
// The last member of that name when an object has several; nullptr for non-objects.
const PlanValue* memberLookup(const PlanValue* value, std::string_view name);
// Where the member name `name` stands in `names`; names.size() for none.
std::size_t namePosition(const PlanValue& name, std::span<const std::string_view> names);
// The members named `names[i]`, each as memberLookup finds it, at [i]: one pass over the members
// instead of one per name. Every name must be isPlainText (plan_token.h). Members that come in
// the order of `names` are matched fastest.
template <std::size_t Count>
std::array<const PlanValue*, Count> memberLookups(const PlanValue* value,
                                                  const std::array<std::string_view, Count>& names);
// Elements of an array, members of an object, 0 for anything else.
std::size_t elementCount(const PlanValue* value);
// The element (array) or member value (object, document order) at a position below elementCount.
const PlanValue* elementAt(const PlanValue* value, std::size_t position);

template <std::size_t Count>
std::array<const PlanValue*, Count> memberLookups(
    const PlanValue* value, const std::array<std::string_view, Count>& names) {
    std::array<const PlanValue*, Count> found{};
    if (value == nullptr || !value->isObject()) return found;
    const PlanValue* members = value->children();
    std::size_t next = 0;
    const std::size_t count = value->count();
    for (std::size_t i = 0; i < count; ++i) {
        const PlanValue& member = members[2 * i + 1];
        if (member.isMissing()) continue;
        const PlanValue& name = members[2 * i];
        const std::size_t position =
            next < Count && name.isPlainName(names[next]) ? next : namePosition(name, names);
        if (position == Count) continue;
        // A later member of the same name replaces an earlier one, as memberLookup's last wins.
        found[position] = &member;
        next = position + 1;
    }
    return found;
}

}  // namespace wayquill
