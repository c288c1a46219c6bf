// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/column_sizing.h"

#include <QFontMetrics>
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/qt_text.h"

namespace wayquill {
namespace {

bool isNumberText(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; });
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `text` has the number pattern `pattern` (digits as "0"): the same length, and the same
// characters where they are no digits.
bool hasPattern(std::string_view text, std::string_view pattern) {
    if (text.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isDigit(text[i]) ? pattern[i] != '0' : text[i] != pattern[i]) return false;
    }
    return true;
}

// In the usual fonts every digit has the same advance and no digit is kerned against a digit,
// "." or "-". Then all number texts of one pattern ("48.123456789" and "11.000500000" both
// "00.000000000") have one width, and a column of ten thousand coordinates needs a few
// measurements instead of ten thousand. Checked for the font at hand, not assumed.
bool digitsAreUniform(const QFontMetrics& font) {
    const int pairWidth = font.horizontalAdvance(QStringLiteral("-00.00"));
    for (char digit = '1'; digit <= '9'; ++digit) {
        const QString probe =
            QStringLiteral("-%1%2.%3%4").arg(digit).arg(digit).arg(digit).arg(digit);
        if (font.horizontalAdvance(probe) != pairWidth) return false;
    }
    return true;
}

}  // namespace

int fittedColumnWidth(const PlanTable& table, std::size_t column, const QFontMetrics& titleFont,
                      const QFontMetrics& normalFont, int defaultWidth_px) {
    const bool uniformDigits = digitsAreUniform(normalFont);
    bool anyText = false;
    int widest_px = 0;
    // Measuring is the costly part: each text (or number pattern) is measured once.
    std::unordered_set<std::string> measured;
    std::string key;
    // Rows next to each other mostly hold the same text or number pattern: the key of the row
    // before is checked first, without a copy or a hash.
    bool keyIsPattern = false;
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        const std::string_view text = table.cell(column, row);
        if (text.empty()) continue;
        anyText = true;
        if (row == 0) {
            widest_px = std::max(widest_px, titleFont.horizontalAdvance(toQString(text)));
            continue;
        }
        if (!key.empty() && (keyIsPattern ? hasPattern(text, key) : text == key)) continue;
        key = text;
        keyIsPattern = uniformDigits && isNumberText(text);
        if (keyIsPattern) {
            std::replace_if(
                key.begin(), key.end(), [](char c) { return c >= '1' && c <= '9'; }, '0');
        }
        if (measured.insert(key).second) {
            widest_px = std::max(widest_px, normalFont.horizontalAdvance(toQString(key)));
        }
    }
    return anyText ? widest_px + kColumnPadding_px : defaultWidth_px;
}

}  // namespace wayquill
