// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace wayquill {

inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

// The UTF-8 sequence at the start of a text: its length when it is one valid character (no
// overlong forms, no surrogates, nothing above U+10FFFF), else 0; `invalidLength` is then the
// length of its longest valid start (at least 1), which is replaced as one piece.
struct Utf8Sequence {
    std::size_t length = 0;
    std::size_t invalidLength = 0;
};

Utf8Sequence utf8SequenceAt(std::string_view text);

}  // namespace wayquill
