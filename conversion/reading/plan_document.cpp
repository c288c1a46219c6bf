// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/reading/plan_document.h"

#include <algorithm>
#include <string>
#include <utility>

#include "conversion/reading/plan_reader.h"
#include "conversion/reading/plan_value.h"

namespace wayquill {

PlanDocument::PlanDocument() = default;
// The source is left with no root and a text size of zero, so it reads as no document with empty
// text.
PlanDocument::PlanDocument(PlanDocument&& other) noexcept
    : block_(std::move(other.block_)),
      root_(std::exchange(other.root_, nullptr)),
      textSize_(std::exchange(other.textSize_, 0)) {}
PlanDocument& PlanDocument::operator=(PlanDocument&& other) noexcept {
    block_ = std::move(other.block_);
    root_ = std::exchange(other.root_, nullptr);
    textSize_ = std::exchange(other.textSize_, 0);
    return *this;
}
PlanDocument::~PlanDocument() = default;

const PlanValue* PlanDocument::root() const { return root_; }

PlanDocument PlanDocument::parse(TextBuffer&& text) {
    // Moving the buffer keeps its bytes where they are, so the root stays valid.
    PlanDocument document;
    // The size is taken before reading, since PlanReader::read adds padding and the values after
    // the text in the same buffer; text() cuts the view back to this size.
    document.textSize_ = text.size();
    document.block_ = std::move(text);
    document.root_ = PlanReader::read(document.block_);
    return document;
}

PlanDocument PlanDocument::parse(std::string_view bytes) {
    TextBuffer text;
    text.append(bytes);
    return parse(std::move(text));
}

const PlanValue* memberLookup(const PlanValue* value, std::string_view name) {
    if (value == nullptr || !value->isObject()) return nullptr;
    // From the back, so that the last of several members of one name wins; a member without
    // value (a colon in its place) cannot be found.
    const PlanValue* members = value->children();
    // i counts down from count-1 to 0 and stops before wrapping below zero. Member i's name sits
    // at 2*i and its value at 2*i+1.
    for (std::size_t i = value->count(); i-- > 0;) {
        const PlanValue& member = members[2 * i + 1];
        if (members[2 * i].isName(name) && !member.isMissing()) return &member;
    }
    return nullptr;
}

std::size_t namePosition(const PlanValue& name, std::span<const std::string_view> names) {
    std::string_view text;
    std::string resolved;
    // Where plainText gives no view, the name's textValue is kept in `resolved` so that `text`
    // stays valid through the search.
    if (!name.plainText(text)) {
        resolved = name.textValue();
        text = resolved;
    }
    // find gives names.end() on no match, which makes the position names.size().
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), text) - names.begin());
}

std::size_t elementCount(const PlanValue* value) { return value ? value->count() : 0; }

const PlanValue* elementAt(const PlanValue* value, std::size_t position) {
    // A nullptr value counts 0 elements, so it returns here before being dereferenced.
    if (position >= elementCount(value)) return nullptr;
    if (!value->isObject()) return &value->children()[position];
    // Member values follow their names at odd positions. A member without value gives nullptr,
    // although it still counts for elementCount.
    const PlanValue* member = &value->children()[2 * position + 1];
    return member->isMissing() ? nullptr : member;
}

}  // namespace wayquill
