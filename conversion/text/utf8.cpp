// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/text/utf8.h"

namespace wayquill {

Utf8Sequence utf8SequenceAt(std::string_view text) {
    const auto byte = [&](std::size_t i) -> unsigned {
        // Reading past the end gives 0, which fails every range check, so a cut-off sequence
        // reports its valid start as invalid.
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead < 0x80) return {1, 0};
    // C0, C1 (overlong), F5 and up (beyond U+10FFFF) and lone continuation bytes 80 to BF fall to
    // {0, 1}.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // A0 excludes overlong three-byte forms; 90 for F0 does the same for four-byte forms, and
        // 8F caps F4 at U+10FFFF.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {0, 1};
    }
    if (byte(1) < low || byte(1) > high) return {0, 1};
    for (std::size_t i = 2; i < length; ++i) {
        // For example, E2 82 41 stops at i = 2, giving an invalid length of 2.
        if ((byte(i) & 0xC0) != 0x80) return {0, i};
    }
    return {length, 0};
}

}  // namespace wayquill
