// SPDX-License-Identifier: GPL-3.0-or-later
// Plans that come from the desktop rather than the Open dialog: named on the command line or
// dropped on the window. Each goes the way of Open: it becomes the current plan file and is
// converted with the options as they are.
#include <QDir>

#include "app/main_window.h"
#include "platform/open_dialog.h"

namespace wayquill {
namespace {

// A relative name against the working folder, so that the stored plan and the folder command
// work. "." parts go; ".." stays, since after a link it leads elsewhere than its text suggests.
QString absolutePlanName(const QString& name) {
    if (name.isEmpty() || QDir::isAbsolutePath(name)) return name;
    QString absolute = QDir::currentPath();
    if (absolute.isEmpty()) return name;  // the working folder is gone: the run says so
    for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u'.') continue;
        if (!absolute.endsWith(u'/')) absolute += u'/';
        absolute += part;
    }
    return absolute;
}

}  // namespace

void TForm1::openPlans(const QStringList& planFiles) {
    // A failed run shows its failure in the error dialog, and the next plan follows.
    QStringList absolute;
    for (const QString& planFile : planFiles) absolute.append(absolutePlanName(planFile));
    startRuns(absolute);
}

}  // namespace wayquill
