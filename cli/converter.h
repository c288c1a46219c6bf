// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <ostream>
#include <string>
#include <vector>

#include "cli/convert_options.h"

namespace wayquill {

enum ExitStatus : int {
    kAllConverted = 0,
    kRunFailed = 1,
    kUsageError = 2,
    kSectionFailed = 3,
};

// Converts every plan in order as the window's run does, printing the GPX or KML text (for
// "-o -") and what the options ask for to `out` and the error, warning and summary lines to `err`,
// each with its control characters escaped; a summary line names the files written. No file
// written replaces a plan of the call, nor a file an earlier run of the call wrote. Returns the
// exit status. Without --terrain, `defaultTerrainFolder` is the terrain folder (empty: none).
int convertPlans(const ConvertOptions& options, std::ostream& out, std::ostream& err,
                 const std::string& defaultTerrainFolder = {});

// The whole program: arguments without the program name. A write to `out` or `err` that failed
// makes the exit status 1 (a usage error keeps 2). The program passes the terrain folder its
// environment names; tests pass their own or none. Never throws: anything that escapes the runs
// (memory running out outside a run, a fault of the program) goes to reportEscapedFailure.
int converterMain(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  const std::string& defaultTerrainFolder = {});

// The converter's last resort for an exception that escaped its work: one line
// "wayquill-convert: error: MESSAGE." on `err` ("Not enough memory." for std::bad_alloc, "A fault
// of the program: WHAT." for anything else), and exit status 1.
int reportEscapedFailure(std::exception_ptr escaped, std::ostream& err) noexcept;

}  // namespace wayquill
