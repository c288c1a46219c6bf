// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "conversion/reading/plan_document.h"

namespace wayquill {

// Number readings of the values that a GPX file can hold only within bounds. Outside them the
// reading fails like any reading (ReadingFailure), so the section that reads ends there, and the
// table keeps what was written before.

// A latitude from -90 to 90 degrees.
double readLatitude_deg(const PlanValue* value);
// A longitude from -180 to 180 degrees (GPX writes 180 as -180, gpx_value_text.h).
double readLongitude_deg(const PlanValue* value);
// A waypoint altitude below 10^18 metres in magnitude, where fixed-decimal text stops being a
// decimal ("1E18").
double readAltitude_m(const PlanValue* value);

}  // namespace wayquill
