// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wayquill {

// Kinds of plan values. `Missing` is the value of a member whose value was a colon: the member
// counts for elementCount and elementAt, but has no value (elementAt gives nullptr for it) and
// memberLookup passes over it.
enum class PlanKind : std::uint8_t {
    Object,
    Array,
    String,
    Integer,
    Unsigned,
    Floating,
    Boolean,
    Null,
    Missing
};

// One node of a plan document, 16 bytes. Nodes live in one array per document: the children of
// an array are consecutive nodes; those of an object are (name, value) pairs of consecutive
// nodes, the name a String node. Texts live in one text buffer per document. While the reader
// builds the tree, nodes hold positions into the node array and the text buffer; `bind` turns
// them into pointers once both stop growing.
class PlanValue {
  public:
    static PlanValue integer(std::int64_t value) {
        PlanValue v(PlanKind::Integer, 0);
        v.integer_ = value;
        return v;
    }
    static PlanValue unsignedInteger(std::uint64_t value) {
        PlanValue v(PlanKind::Unsigned, 0);
        v.unsigned_ = value;
        return v;
    }
    static PlanValue floating(double value) {
        PlanValue v(PlanKind::Floating, 0);
        v.floating_ = value;
        return v;
    }
    static PlanValue boolean(bool value) {
        PlanValue v(PlanKind::Boolean, 0);
        v.boolean_ = value;
        return v;
    }
    static PlanValue null() { return PlanValue(PlanKind::Null, 0); }
    static PlanValue missing() { return PlanValue(PlanKind::Missing, 0); }
    // A text at `offset` in the document's text buffer.
    static PlanValue text(std::size_t offset, std::size_t length) {
        PlanValue v(PlanKind::String, length);
        v.index_ = offset;
        return v;
    }
    // An array of `count` elements or an object of `count` members whose nodes start at `first`.
    static PlanValue container(PlanKind kind, std::size_t first, std::size_t count) {
        PlanValue v(kind, count);
        v.index_ = first;
        return v;
    }

    PlanKind kind() const { return static_cast<PlanKind>(kind_); }
    std::int64_t integerValue() const { return integer_; }
    std::uint64_t unsignedValue() const { return unsigned_; }
    double floatingValue() const { return floating_; }
    bool booleanValue() const { return boolean_; }
    std::string_view textValue() const { return {text_, static_cast<std::size_t>(size_)}; }
    // Elements of an array, members of an object.
    std::size_t count() const { return static_cast<std::size_t>(size_); }
    // Array: the elements; object: name and value of each member in turn.
    const PlanValue* children() const { return children_; }

    // Turns positions into pointers; `text` and `nodes` must not move afterwards.
    void bind(const char* text, const PlanValue* nodes) {
        if (kind() == PlanKind::String)
            text_ = text + index_;
        else if (kind() == PlanKind::Object || kind() == PlanKind::Array)
            children_ = nodes + index_;
    }

  private:
    PlanValue(PlanKind kind, std::size_t size)
        : kind_(static_cast<std::uint8_t>(kind)), size_(size), index_(0) {}

    std::uint64_t kind_ : 8;
    std::uint64_t size_ : 56;  // text length or count; more than any memory holds
    union {
        std::int64_t integer_;
        std::uint64_t unsigned_;
        double floating_;
        bool boolean_;
        std::size_t index_;
        const char* text_;
        const PlanValue* children_;
    };
};

static_assert(sizeof(PlanValue) == 16, "plan values stay compact");

}  // namespace wayquill
