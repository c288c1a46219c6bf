// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/control_escapes.h"

namespace wayquill {

std::string escapeControlCharacters(std::string_view text) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string escaped;
    // The result is at least as long as the input, and each escaped byte grows from one character
    // to four.
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127) {
            escaped += "\\x";
            // High nibble first, then low: byte 27 becomes "\x1B" and byte 127 becomes "\x7F".
            escaped += kHexDigits[byte >> 4];
            escaped += kHexDigits[byte & 15];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace wayquill
