// The window program. It reads no command-line arguments: Qt gets the program name only.
#include "app/application.h"
#include "app/main_window.h"
#include "platform/clipboard.h"
#include "platform/desktop_opener.h"
#include "platform/dialogs.h"

int main(int /*argc*/, char** argv) {
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    wayquill::QtDialogs dialogs;
    wayquill::Application application(qtArgc, qtArgv, dialogs);
    wayquill::SystemClipboard clipboard;
    wayquill::XdgOpener opener;

    wayquill::TForm1 Form1({dialogs, clipboard, opener});
    if (application.aborted()) return 0;  // Abort in an error dialog during start-up
    Form1.show();
    return application.exec();
}
