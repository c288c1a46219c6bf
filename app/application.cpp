// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>
#include <exception>

#include "app/failure_text.h"
#include "app/key_preview.h"
#include "platform/dialogs.h"
#include "platform/qt_text.h"

namespace wayquill {

Application::Application(int& argc, char** argv, Dialogs& dialogs)
    : QApplication(argc, argv), dialogs_(dialogs) {}

QString Application::executableTitle() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void Application::previewKeyRelease(QObject* receiver, QEvent* event) {
    // notify() sees a key event once, at its first receiver; when that control ignores the key,
    // Qt hands it on to the parents without coming back here, so the preview runs once per key.
    if (event->type() != QEvent::KeyRelease) return;
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (widget == nullptr) return;
    auto* preview = dynamic_cast<KeyPreview*>(widget->window());
    if (preview != nullptr) preview->previewKeyRelease(*static_cast<QKeyEvent*>(event));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    // The last resort: handlers catch their own failures, since Qt does not promise to unwind an
    // exception through its frames.
    try {
        previewKeyRelease(receiver, event);
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        ++escapedFailures_;
        reportFailure(failure.what());
    } catch (...) {
        ++escapedFailures_;
        reportFailure(tr("Unknown failure").toStdString());
    }
    return false;
}

bool Application::reportFailure(std::string_view message) {
    const std::string format =
        QCoreApplication::translate("wayquill::Application", kFailureTextFormat.data())
            .toStdString();
    const FailureChoice choice = dialogs_.showFailure(
        activeWindow(), executableTitle(), toQString(failureDialogText(message, format)));
    if (choice != FailureChoice::Abort) return true;
    // The stored settings are saved as the main window is destroyed after the event loop ends.
    aborted_ = true;
    QCoreApplication::exit(0);
    return false;
}

}  // namespace wayquill
