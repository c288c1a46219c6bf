// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop_opener.h"

#include <QProcess>
#include <QStringList>

namespace wayquill {

void XdgOpener::open(const QString& addressOrFolder) {
    // A missing opener is not reported: the command shows nothing either way.
    QProcess::startDetached(QStringLiteral("xdg-open"), QStringList{addressOrFolder});
}

}  // namespace wayquill
