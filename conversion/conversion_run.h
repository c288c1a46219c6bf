#pragma once

#include "conversion/run_host.h"

namespace wayquill {

inline constexpr const char* kProgramCaption = "Wayquill 1.0 (2020-03-07)";

// One conversion run of the host's current plan file: refills the tables, writes the GPX file
// beside the plan and reports through the status line and caption. A failure that ends the run
// (plan not opened, not parsed, GPX not saved) is thrown as ConversionError after the closing
// steps; failures inside the four sections only show their marker.
void runConversion(RunHost& host);

}  // namespace wayquill
