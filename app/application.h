// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <string_view>

#include "platform/failure_reporter.h"

namespace wayquill {

class Dialogs;

// The application object: the program's failure reporter, showing failures in the standard error
// dialog, and the one that delivers key previews to the windows. Handlers show their own failures;
// its event dispatch only catches, as a last resort, what a handler let through by mistake.
class Application : public QApplication, public FailureReporter {
    Q_OBJECT

  public:
    Application(int& argc, char** argv, Dialogs& dialogs);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows a failure's message in the error dialog. OK goes on; Abort leaves every event loop
    // with status 0, so the program ends and its windows are destroyed on the way out. False for
    // Abort.
    bool reportFailure(std::string_view message) override;
    bool aborted() const { return aborted_; }
    // Failures that escaped a handler and were caught by the event dispatch (none, by design).
    int escapedFailures() const { return escapedFailures_; }

    // The dialog title: the running executable's file name without folder and extension.
    static QString executableTitle();

  private:
    static void previewKeyRelease(QObject* receiver, QEvent* event);

    Dialogs& dialogs_;
    bool aborted_ = false;
    int escapedFailures_ = 0;
};

}  // namespace wayquill
