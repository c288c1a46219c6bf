// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "conversion/run/conversion_run.h"

namespace wayquill {

class Clipboard;
class DesktopOpener;
class Dialogs;
class FailureReporter;

// What the window reaches out to; the program passes the desktop's, tests their own.
struct PlatformServices {
    Dialogs& dialogs;
    Clipboard& clipboard;
    DesktopOpener& opener;
    FailureReporter& failures;
    std::string settingsFileName;  // the stored settings' file, a full path
    // The terrain folder when the user has chosen none; empty when it cannot be known.
    std::string defaultTerrainFolder{};
    // How a run is made: the core's runConversion, or a test's stand-in that waits for it.
    std::function<RunResult(const RunRequest&)> runConversion = wayquill::runConversion;
    // Where the runs go: a worker thread, so that the window answers while one goes on; or, for
    // tests that look at a run's outcome right after its command, the window's own thread, where
    // a run ends before its command returns.
    bool runsOnWorkerThread = false;
};

}  // namespace wayquill
