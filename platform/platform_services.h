// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wayquill {

class Clipboard;
class DesktopOpener;
class Dialogs;

// The side effects the window reaches out to; the program passes the desktop's, tests their own.
struct PlatformServices {
    Dialogs& dialogs;
    Clipboard& clipboard;
    DesktopOpener& opener;
};

}  // namespace wayquill
