// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace wayquill {

// The plan's date-time: whole seconds since 1970-01-01 00:00:00 UTC, no time-zone shift.
struct PlanDateTime {
    std::int64_t seconds = 0;
};

// From the plan's `date` in milliseconds, cut toward zero to whole seconds. Throws ReadingFailure
// when the date-time falls outside the years 1 to 9999.
PlanDateTime planDateTimeFromMilliseconds(std::int64_t milliseconds);

// "yyyy-mm-dd hh:nn:ss", as the meta table shows it.
std::string tableDateTimeText(PlanDateTime dateTime);
// "yyyy-mm-ddThh:nn:ssZ", as the GPX time elements hold it.
std::string gpxTimeText(PlanDateTime dateTime);

}  // namespace wayquill
