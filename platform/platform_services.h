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
};

}  // namespace wayquill
