// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/open_dialog.h"

#include "platform/dialogs.h"
#include "platform/file_filters.h"
#include "platform/qt_text.h"

namespace wayquill {

OpenDialog::OpenDialog(Dialogs& dialogs, QObject* parent) : QObject(parent), dialogs_(dialogs) {}

bool OpenDialog::execute(QWidget* parent) {
    // The dialog opens with the title, the filter text turned into Qt name filters, and the last
    // file name preset.
    const FileDialogRequest request{title_, qtNameFilters(toStdString(filter_)), fileName_};
    const std::optional<QString> chosen = dialogs_.chooseOpenFile(parent, request);
    // On cancel the file name stays as it was and false is returned.
    if (!chosen) return false;
    fileName_ = *chosen;
    return true;
}

}  // namespace wayquill
