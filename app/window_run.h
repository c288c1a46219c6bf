// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

#include "conversion/model/flight_route.h"
#include "conversion/run/conversion_run.h"
#include "platform/route_ground.h"

namespace wayquill {

// One run as the window shows it: what was asked, the result, and what the pictures draw of it,
// all made on the worker thread.
struct WindowRun {
    RunRequest request{};
    RunResult result{};
    FlightRoute route{};
    std::optional<RouteGround> ground{};
};

// Runs `request` through `run` and makes the pictures' route and ground of its result; a stopped
// run gives its result alone. Touches nothing of the window: it runs on the worker thread.
WindowRun makeWindowRun(const std::function<RunResult(const RunRequest&)>& run, RunRequest request);

}  // namespace wayquill
