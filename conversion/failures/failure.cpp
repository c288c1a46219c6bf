// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/failures/failure.h"

namespace wayquill {

std::string_view sectionMarker(PlanSection section) {
    switch (section) {
        case PlanSection::Meta:
            return "E:meta";
        case PlanSection::Takeoff:
            return "E:to";
        case PlanSection::PointsOfInterest:
            return "E:poi";
        case PlanSection::Waypoints:
            // Waypoints breaks out to the return after the switch, so a value outside the four
            // enumerators also gets "E:wpt".
            break;
    }
    return "E:wpt";
}

}  // namespace wayquill
