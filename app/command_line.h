// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace wayquill {

// The window's command line, `wayquill [PLAN]...`, with Qt's -h/--help and -v/--version. Gives the
// plans named, in order. Help, the version and a usage error are printed here and end the program
// before any window system is needed, so they work without a display.
QStringList planArguments(int argc, char** argv);

}  // namespace wayquill
