// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wayquill {

// A waypoint's position as the plan gives it: degrees, and metres above the takeoff point.
struct GeoPoint {
    double latitude_deg = 0.0;
    double longitude_deg = 0.0;
    double altitude_m = 0.0;
};

}  // namespace wayquill
