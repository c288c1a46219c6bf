// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Plan texts that several test programs convert.
namespace wayquill::testing {

// Complete meta data and two waypoints 100 m apart, 10 m climb: 9 additional trackpoints at 10 m.
inline constexpr const char* kTwoWaypointPlan = R"({"title": "T", "version": "1",
 "date": 1583580000000, "product": "P", "uuid": "u", "zoomLevel": 1, "rotation": 2, "tilt": 3,
 "mapType": "m", "progressive_course_activated": "no", "dirty": "no",
 "plan": {"wayPoints": [
   {"latitude": 48, "longitude": 11, "altitude": 30, "speed": 5, "yaw": 0, "lastYaw": 0,
    "continue": true, "followPOI": false, "follow": 0},
   {"latitude": 48.0009, "longitude": 11, "altitude": 40, "speed": 5, "yaw": 0, "lastYaw": 0,
    "continue": true, "followPOI": false, "follow": 0}]}})";

// Waypoints at one spot 1,000,001 m apart in height: at rate 1 two legs ask for two million
// additional trackpoints, some 140 MB of GPX text.
inline std::string towerPlan() {
    std::string plan = R"({"plan": {"wayPoints": [)";
    for (const char* altitude : {"0", "1000001", "0"}) {
        if (plan.back() == '}') plan += ',';
        plan += R"({"latitude": 48, "longitude": 11, "altitude": )";
        plan += altitude;
        plan += R"(, "speed": 5, "yaw": 0, "lastYaw": 0, "continue": 1, "followPOI": 0,
                    "follow": 0})";
    }
    return plan + "]}}";
}

}  // namespace wayquill::testing
