// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/model/geo_frame.h"

#include <algorithm>
#include <cmath>

namespace wayquill {

double eastShrinkAt(double latitude_deg) {
    // Degrees to radians, then the cosine; cos(89.5°) ≈ 0.0087, so 0.01 is returned.
    return std::max(0.01, std::cos(latitude_deg * std::numbers::pi / 180.0));
}

}  // namespace wayquill
