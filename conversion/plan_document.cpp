// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/plan_document.h"

#include "conversion/plan_reader.h"
#include "conversion/plan_value.h"

namespace wayquill {

struct PlanDocument::Tree {
    PlanValueStore store;
};

PlanDocument::PlanDocument() = default;
PlanDocument::PlanDocument(PlanDocument&&) noexcept = default;
PlanDocument& PlanDocument::operator=(PlanDocument&&) noexcept = default;
PlanDocument::~PlanDocument() = default;

const PlanValue* PlanDocument::root() const { return tree_ ? tree_->store.root : nullptr; }

PlanDocument PlanDocument::parse(std::string_view bytes) {
    // The tree is in its final place before reading, as values point into its buffers.
    PlanDocument document;
    document.tree_ = std::make_unique<Tree>();
    PlanReader(bytes, document.tree_->store).read();
    return document;
}

const PlanValue* memberLookup(const PlanValue* value, std::string_view name) {
    if (value == nullptr || value->kind() != PlanKind::Object) return nullptr;
    // From the back, so that the last of several members of one name wins; a member without
    // value (a colon in its place) cannot be found.
    const PlanValue* members = value->children();
    for (std::size_t i = value->count(); i-- > 0;) {
        const PlanValue& member = members[2 * i + 1];
        const std::string_view memberName = members[2 * i].textValue();
        // Plan names of one length are common ("latitude", "altitude", "continue"); their
        // first letters mostly tell them apart without a call to compare the whole names.
        if (member.kind() != PlanKind::Missing && memberName.size() == name.size() &&
            (name.empty() || memberName.front() == name.front()) && memberName == name)
            return &member;
    }
    return nullptr;
}

std::size_t elementCount(const PlanValue* value) {
    if (value == nullptr) return 0;
    if (value->kind() == PlanKind::Array || value->kind() == PlanKind::Object)
        return value->count();
    return 0;
}

const PlanValue* elementAt(const PlanValue* value, std::size_t position) {
    if (position >= elementCount(value)) return nullptr;
    if (value->kind() == PlanKind::Array) return &value->children()[position];
    const PlanValue* member = &value->children()[2 * position + 1];
    return member->kind() == PlanKind::Missing ? nullptr : member;
}

}  // namespace wayquill
