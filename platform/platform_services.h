// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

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
};

}  // namespace wayquill
