// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_filters.h"

#include "platform/qt_text.h"

namespace wayquill {

QStringList qtNameFilters(std::string_view filterText) {
    const QStringList parts = toQString(filterText).split(QLatin1Char('|'));
    QStringList filters;
    // Names and patterns alternate, so i steps by two; a name without a pattern after it is
    // dropped: "a|*.x|b" gives only "a (*.x)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1];
        pattern.replace(QLatin1Char(';'),
                        QLatin1Char(' '));  // several patterns: Qt separates by blanks
        // Only a lone "*.*" is widened; "*.*" among other patterns stays.
        if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i], pattern));
    }
    return filters;
}

}  // namespace wayquill
