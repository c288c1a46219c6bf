// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/summary_words.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <array>

#include "platform/qt_text.h"

namespace wayquill {
namespace {

// The parameter names of the summary as the core writes them, marked for lupdate.
constexpr std::array kParameterNames{
    QT_TRANSLATE_NOOP("wayquill::SummaryWords", "waypoints"),
    QT_TRANSLATE_NOOP("wayquill::SummaryWords", "points of interest"),
    QT_TRANSLATE_NOOP("wayquill::SummaryWords", "path length (m)"),
    QT_TRANSLATE_NOOP("wayquill::SummaryWords", "ground distance (m)"),
    QT_TRANSLATE_NOOP("wayquill::SummaryWords", "climb / descent (m)"),
    QT_TRANSLATE_NOOP("wayquill::SummaryWords", "altitude range (m)"),
    QT_TRANSLATE_NOOP("wayquill::SummaryWords", "farthest from waypoint 1 (m)"),
    QT_TRANSLATE_NOOP("wayquill::SummaryWords", "estimated flight time"),
    QT_TRANSLATE_NOOP("wayquill::SummaryWords", "added trackpoints"),
    QT_TRANSLATE_NOOP("wayquill::SummaryWords", "batteries"),
    QT_TRANSLATE_NOOP("wayquill::SummaryWords", "takeoff elevation (m)"),
    QT_TRANSLATE_NOOP("wayquill::SummaryWords", "height above ground (m)"),
    QT_TRANSLATE_NOOP("wayquill::SummaryWords", "above the height limit"),
    QT_TRANSLATE_NOOP("wayquill::SummaryWords", "terrain tiles"),
};

// A parameter name in the window's language; one the window does not know, as it is.
QString parameterName(const std::string& english) {
    // A linear search: std::string == const char* compares the characters, so any English name not
    // in kParameterNames falls through unchanged.
    for (const char* name : kParameterNames) {
        // The very text passed to QT_TRANSLATE_NOOP is the key here, so the lookup matches what
        // lupdate extracted.
        if (english == name) return QCoreApplication::translate("wayquill::SummaryWords", name);
    }
    return toQString(english);
}

// match() finds a match anywhere in the text; each pattern below anchors itself with ^ and $ so
// that only the whole text counts. The expression is compiled anew on each call.
QRegularExpressionMatch whole(const char* pattern, const QString& text) {
    return QRegularExpression(QLatin1String(pattern)).match(text);
}

// "0:03:11", "at least 0:02:10 (2 legs without speed)", "over 1000000000000:00:00".
QString flightTime(const QString& text) {
    // Captures: 1 is "over " or "at least ", 2 the time, 3 the leg count, 4 "leg" or "legs"; "at
    // least 0:02:10 (2 legs without speed)" gives "at least ", "0:02:10", "2", "legs".
    const QRegularExpressionMatch match =
        whole(R"(^(over |at least )?(\d+:\d\d:\d\d)(?: \((\d+) (legs?) without speed\))?$)", text);
    if (!match.hasMatch()) return text;
    QString time = match.captured(2);
    // The group holds the prefix with its trailing space, so the comparison includes it; any other
    // non-empty prefix can only be "at least ".
    if (match.captured(1) == u"over ") {
        time = QCoreApplication::translate("wayquill::SummaryWords", "over %1").arg(time);
    } else if (!match.captured(1).isEmpty()) {
        time = QCoreApplication::translate("wayquill::SummaryWords", "at least %1").arg(time);
    }
    // Without the parenthesis part the result is the time with its translated prefix alone.
    if (match.captured(3).isEmpty()) return time;
    const QString legs =
        match.captured(4) == u"leg"
            ? QCoreApplication::translate("wayquill::SummaryWords", "%1 (%2 leg without speed)")
            : QCoreApplication::translate("wayquill::SummaryWords", "%1 (%2 legs without speed)");
    // %1 takes the already translated time, such as "at least 0:02:10", and %2 the count "2".
    return legs.arg(time, match.captured(3));
}

// "2 (0:20:00 each)".
QString batteries(const QString& text) {
    // "over 3 (0:20:00 each)" gives captures "over ", "3" and "0:20:00"; the time is kept as the
    // core wrote it.
    const QRegularExpressionMatch match =
        whole(R"(^(over )?(\d+) \((\d+:\d\d:\d\d) each\)$)", text);
    if (!match.hasMatch()) return text;
    QString count = match.captured(2);
    if (!match.captured(1).isEmpty())
        count = QCoreApplication::translate("wayquill::SummaryWords", "over %1").arg(count);
    return QCoreApplication::translate("wayquill::SummaryWords", "%1 (%2 each)")
        .arg(count, match.captured(3));
}

// "512.3 (typed)", "512.3 (ground at waypoint 1)".
QString takeoffElevation(const QString& text) {
    // \S+ takes the elevation text as it stands, with no check that it is a number, so the core's
    // digits pass through.
    if (const QRegularExpressionMatch match = whole(R"(^(\S+) \(typed\)$)", text); match.hasMatch())
        return QCoreApplication::translate("wayquill::SummaryWords", "%1 (typed)")
            .arg(match.captured(1));
    if (const QRegularExpressionMatch match = whole(R"(^(\S+) \(ground at waypoint 1\)$)", text);
        match.hasMatch())
        return QCoreApplication::translate("wayquill::SummaryWords", "%1 (ground at waypoint 1)")
            .arg(match.captured(1));
    return text;
}

// "none", "1 leg, up to 131.0", "2 legs, up to 131.0".
QString aboveLimit(const QString& text) {
    // "none" carries no number, so it is compared before the pattern.
    if (text == u"none") return QCoreApplication::translate("wayquill::SummaryWords", "none");
    const QRegularExpressionMatch match = whole(R"(^(\d+) (legs?), up to (\S+)$)", text);
    if (!match.hasMatch()) return text;
    const QString legs =
        match.captured(2) == u"leg"
            ? QCoreApplication::translate("wayquill::SummaryWords", "%1 leg, up to %2")
            : QCoreApplication::translate("wayquill::SummaryWords", "%1 legs, up to %2");
    return legs.arg(match.captured(1), match.captured(3));
}

// "N46E007, N46E008 (missing), N47E007 (unreadable)".
QString terrainTiles(const QString& text) {
    // Each piece between ", " is matched on its own; a piece without a status, such as "N46E007",
    // passes unchanged, and the join puts the separators back.
    QStringList tiles = text.split(QStringLiteral(", "));
    for (QString& tile : tiles) {
        // (.+) is greedy, but the anchored tail leaves only the final parenthesis as the status.
        const QRegularExpressionMatch match = whole(R"(^(.+) \((missing|unreadable)\)$)", tile);
        if (!match.hasMatch()) continue;
        tile = (match.captured(2) == u"missing"
                    ? QCoreApplication::translate("wayquill::SummaryWords", "%1 (missing)")
                    : QCoreApplication::translate("wayquill::SummaryWords", "%1 (unreadable)"))
                   .arg(match.captured(1));
    }
    return tiles.join(QStringLiteral(", "));
}

QString valueInWindowLanguage(std::string_view parameter, const QString& value) {
    // An empty value could match none of the patterns, so it returns before any expression is
    // built.
    if (value.isEmpty()) return value;
    if (parameter == "estimated flight time") return flightTime(value);
    if (parameter == "batteries") return batteries(value);
    if (parameter == "takeoff elevation (m)") return takeoffElevation(value);
    if (parameter == "above the height limit") return aboveLimit(value);
    if (parameter == "terrain tiles") return terrainTiles(value);
    // Parameters without words, such as "path length (m)", keep their value exactly as the core
    // wrote it.
    return value;  // numbers
}

}  // namespace

PlanTable summaryInWindowLanguage(PlanTable summary) {
    // The loop starts at row 1, so row 0 keeps its cells untouched.
    for (std::size_t row = 1; row < summary.rowCount(); ++row) {
        // The English name is copied out before column 0 is overwritten, because the value
        // conversion below keys on the English name.
        const std::string parameter(summary.cell(0, row));
        // A one-column table still gets its names translated; column 1 is only read and written
        // where it exists.
        if (summary.columnCount() > 1) {
            const QString value = toQString(summary.cell(1, row));
            summary.setCell(1, row, toStdString(valueInWindowLanguage(parameter, value)));
        }
        summary.setCell(0, row, toStdString(parameterName(parameter)));
    }
    return summary;
}

}  // namespace wayquill
