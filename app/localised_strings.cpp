// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/localised_strings.h"

#include <QCoreApplication>
#include <algorithm>

namespace wayquill {

// Translates each default once, in array order, so a translator installed after construction
// changes nothing here.
LocalisedStrings::LocalisedStrings() {
    entries_.reserve(kLocalisedStringDefaults.size());
    for (const LocalisedString& entry : kLocalisedStringDefaults)
        entries_.push_back(
            {entry.id, QCoreApplication::translate(kWindowTextContext, entry.defaultText.data())
                           .toStdString()});
}

const std::string& LocalisedStrings::text(std::string_view id) const {
    // A static empty string, so the returned reference stays valid for an unknown identifier.
    static const std::string kUnknown;
    // A linear search that compares identifiers byte for byte; the first matching entry wins.
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [id](const Entry& entry) { return entry.id == id; });
    return found == entries_.end() ? kUnknown : found->text;
}

bool LocalisedStrings::replace(std::string_view id, std::string text) {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [id](const Entry& entry) { return entry.id == id; });
    // An unknown identifier is not added, so the set of entries stays the one the constructor
    // built.
    if (found == entries_.end()) return false;
    found->text = std::move(text);
    return true;
}

TableHeaders tableHeaders(const LocalisedStrings& strings) {
    // The kHdAscent text, whose default is "Delta", fills the delta field.
    return {.parameter = strings.text(text_id::kHdParameter),
            .value = strings.text(text_id::kHdValue),
            .distance = strings.text(text_id::kHdDistance),
            .delta = strings.text(text_id::kHdAscent),
            .addTrackpoints = strings.text(text_id::kHdAddTrkpt)};
}

}  // namespace wayquill
