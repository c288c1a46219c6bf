// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <string_view>

namespace wayquill {

class Dialogs;

// The application object: it shows failures in the standard error dialog and delivers key
// previews to the windows. Handlers show their own failures; its event dispatch only catches, as a
// last resort, what a handler let through by mistake.
class Application : public QApplication {
    Q_OBJECT

  public:
    Application(int& argc, char** argv, Dialogs& dialogs);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows a failure's message in the error dialog. OK goes on; Abort leaves every event loop
    // with status 0, so the program ends and its windows are destroyed on the way out. False for
    // Abort.
    bool reportFailure(std::string_view message);
    bool aborted() const { return aborted_; }
    // Failures that escaped a handler and were caught by the event dispatch (none, by design).
    int escapedFailures() const { return escapedFailures_; }

    // The running program's application object; nullptr when it is no Application.
    static Application* running();

    // The dialog title: the running executable's file name without folder and extension.
    static QString executableTitle();

  private:
    static void previewKeyRelease(QObject* receiver, QEvent* event);

    Dialogs& dialogs_;
    bool aborted_ = false;
    int escapedFailures_ = 0;
};

}  // namespace wayquill
