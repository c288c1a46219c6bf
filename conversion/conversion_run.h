#pragma once

#include "conversion/program_version.h"
#include "conversion/run_host.h"

namespace wayquill {

// One conversion run of the host's current plan file: refills the tables, writes the GPX file
// beside the plan and reports through the status line and caption. A failure that ends the run
// (plan not opened, not parsed, GPX not saved) is thrown as ConversionError after the closing
// steps; failures inside the four sections only show their marker.
void runConversion(RunHost& host);

}  // namespace wayquill
