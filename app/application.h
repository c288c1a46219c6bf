#pragma once

#include <QApplication>
#include <string_view>

namespace wayquill {

class Dialogs;

// The application object. Its event dispatch is the one place where failures that leave a command
// handler are caught and shown in the error dialog, and it delivers key previews to the windows.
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

    // The running program's application object; nullptr when it is no Application.
    static Application* running();

    // The dialog title: the running executable's file name without folder and extension.
    static QString executableTitle();

  private:
    static void previewKeyRelease(QObject* receiver, QEvent* event);

    Dialogs& dialogs_;
    bool aborted_ = false;
};

}  // namespace wayquill
