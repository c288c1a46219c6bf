// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/reading/coordinate_readings.h"

#include <cmath>

#include "conversion/failures/errors.h"
#include "conversion/reading/plan_readings.h"

namespace wayquill {
namespace {

// Bounds are inclusive, so -90 and 90 both pass. The test is written as a negation so that a NaN,
// for which every comparison is false, fails as well.
double readWithin(const PlanValue* value, double low, double high) {
    const double number = readNumber(value);
    if (!(number >= low && number <= high)) throw ReadingFailure();
    return number;
}

}  // namespace

double readLatitude_deg(const PlanValue* value) { return readWithin(value, -90.0, 90.0); }

double readLongitude_deg(const PlanValue* value) { return readWithin(value, -180.0, 180.0); }

double readAltitude_m(const PlanValue* value) {
    const double altitude_m = readNumber(value);
    // The test is negated like readWithin's, so NaN and infinities fail along with any magnitude
    // of 1e18 or more.
    if (!(std::fabs(altitude_m) < 1e18)) throw ReadingFailure();
    return altitude_m;
}

}  // namespace wayquill
