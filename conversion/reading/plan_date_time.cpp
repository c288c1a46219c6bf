// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/reading/plan_date_time.h"

#include <cstdio>

#include "conversion/failures/errors.h"

namespace wayquill {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// 0001-01-01 00:00:00 and 9999-12-31 23:59:59 in seconds since 1970.
constexpr std::int64_t kFirstSecond = -62135596800;
constexpr std::int64_t kLastSecond = 253402300799;

// The year is 64-bit and signed. The other fields are unsigned and always small: a month of 1 to
// 12, a day of 1 to 31 and a time within one day.
struct CivilTime {
    std::int64_t year;
    unsigned month, day, hour, minute, second;
};

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's civil_from_days).
CivilTime civilFromSeconds(std::int64_t seconds) {
    // Division cuts toward zero, so negative seconds leave a negative remainder. The step below
    // moves it into 0..86399 and goes back one day: -1 gives day -1 and second 86399.
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t rest = seconds % kSecondsPerDay;
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    // 719468 moves day 0 to 0000-03-01, so each 400-year era of 146097 days starts in March and
    // the leap day falls at the end of a year.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    // shiftedMonth counts from March (0) to February (11), so January and February get one added
    // to the year below.
    const unsigned month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const std::int64_t year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2);
    const auto secondOfDay = static_cast<unsigned>(rest);
    return {year, month, day, secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60};
}

std::string format(PlanDateTime dateTime, const char* pattern) {
    const CivilTime t = civilFromSeconds(dateTime.seconds);
    // Within the years 1 to 9999 the longer pattern writes 20 characters, which leaves room for
    // the NUL.
    char text[32];
    std::snprintf(text, sizeof text, pattern, static_cast<int>(t.year), t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

}  // namespace

PlanDateTime planDateTimeFromMilliseconds(std::int64_t milliseconds) {
    // -1500 ms gives -1 s, not -2, and the range check below tests that cut value.
    const std::int64_t seconds = milliseconds / 1000;  // C++ division cuts toward zero
    // Keeping the year within 1 to 9999 lets format cast it to int and print it in four digits.
    if (seconds < kFirstSecond || seconds > kLastSecond) throw ReadingFailure();
    return {seconds};
}

std::string tableDateTimeText(PlanDateTime dateTime) {
    return format(dateTime, "%04d-%02u-%02u %02u:%02u:%02u");
}

std::string gpxTimeText(PlanDateTime dateTime) {
    return format(dateTime, "%04d-%02u-%02uT%02u:%02u:%02uZ");
}

}  // namespace wayquill
