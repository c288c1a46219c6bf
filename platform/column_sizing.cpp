#include "platform/column_sizing.h"

#include <QFontMetrics>
#include <algorithm>

#include "platform/qt_text.h"

namespace wayquill {

int fittedColumnWidth(const PlanTable& table, std::size_t column, const QFontMetrics& titleFont,
                      const QFontMetrics& normalFont, int defaultWidth_px) {
    bool anyText = false;
    int widest_px = 0;
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        const std::string& text = table.cell(column, row);
        if (text.empty()) continue;
        anyText = true;
        const QFontMetrics& metrics = row == 0 ? titleFont : normalFont;
        widest_px = std::max(widest_px, metrics.horizontalAdvance(toQString(text)));
    }
    return anyText ? widest_px + kColumnPadding_px : defaultWidth_px;
}

}  // namespace wayquill
