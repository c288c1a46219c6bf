#include "platform/column_sizing.h"

#include <QFontMetrics>
#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "platform/qt_text.h"

namespace wayquill {

int fittedColumnWidth(const PlanTable& table, std::size_t column, const QFontMetrics& titleFont,
                      const QFontMetrics& normalFont, int defaultWidth_px) {
    bool anyText = false;
    int widest_px = 0;
    // Measuring is the costly part; many columns repeat a few texts ("True", "5"), which are
    // measured once each.
    std::unordered_set<std::string_view> measured;
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        const std::string& text = table.cell(column, row);
        if (text.empty()) continue;
        anyText = true;
        if (row == 0) {
            widest_px = std::max(widest_px, titleFont.horizontalAdvance(toQString(text)));
        } else if (measured.insert(text).second) {
            widest_px = std::max(widest_px, normalFont.horizontalAdvance(toQString(text)));
        }
    }
    return anyText ? widest_px + kColumnPadding_px : defaultWidth_px;
}

}  // namespace wayquill
