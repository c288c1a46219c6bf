// SPDX-License-Identifier: GPL-3.0-or-later
// The window program: `wayquill [PLAN]...`. Qt gets the program name only, so that a plan named
// like one of Qt's own options stays a plan.
#include <QTimer>
#include <cstdlib>

#include "app/application.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/window_language.h"
#include "platform/clipboard.h"
#include "platform/desktop_opener.h"
#include "platform/dialogs.h"
#include "settings/settings_file_name.h"
#include "terrain/terrain_folder.h"

int main(int argc, char** argv) {
    const QStringList plans = wayquill::planArguments(argc, argv);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    wayquill::QtDialogs dialogs;
    wayquill::Application application(qtArgc, qtArgv, dialogs);
    const wayquill::WindowLanguage language;  // from the user's locale
    // The window's desktop entry, wayquill.desktop, for Wayland's application id.
    QGuiApplication::setDesktopFileName(QStringLiteral("wayquill"));
    wayquill::SystemClipboard clipboard;
    wayquill::XdgOpener opener;

    wayquill::TForm1 Form1({.dialogs = dialogs,
                            .clipboard = clipboard,
                            .opener = opener,
                            .failures = application,
                            .settingsFileName = wayquill::settingsFileName(),
                            .defaultTerrainFolder = wayquill::defaultTerrainFolder(
                                std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
                            .runsOnWorkerThread = true});
    if (application.aborted()) return 0;  // Abort in an error dialog during start-up
    Form1.show();
    // The plans named on the command line once the window is up, as if each was chosen with Open.
    if (!plans.isEmpty())
        QTimer::singleShot(0, &Form1, [&Form1, plans] { Form1.openPlans(plans); });
    return application.exec();
}
