// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace wayquill {

std::optional<QString> QtDialogs::chooseOpenFile(QWidget* parent,
                                                 const FileDialogRequest& request) {
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(request.nameFilters);
    if (!request.nameFilters.isEmpty()) dialog.selectNameFilter(request.nameFilters.front());
    if (!request.preset.isEmpty()) {
        // Open in the preset file's folder with the file selected.
        const QFileInfo preset(request.preset);
        dialog.setDirectory(preset.absolutePath());
        dialog.selectFile(preset.fileName());
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files.front();
}

std::unique_ptr<QMessageBox> makeFailureBox(QWidget* parent, const QString& title,
                                            const QString& text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, title, text,
                                             QMessageBox::NoButton, parent);
    box->setTextFormat(Qt::PlainText);  // a message holding "<" is no markup
    // The action role keeps the buttons in the order added, whatever the desktop's button layout;
    // a message box closes on any of its buttons.
    QPushButton* ok = box->addButton(QStringLiteral("&OK"), QMessageBox::ActionRole);
    box->addButton(QStringLiteral("Abort"), QMessageBox::ActionRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);  // Escape and the close control answer OK
    return box;
}

FailureChoice QtDialogs::showFailure(QWidget* parent, const QString& title, const QString& text) {
    const auto box = makeFailureBox(parent, title, text);
    box->exec();
    const bool abort =
        box->clickedButton() != nullptr && box->clickedButton() != box->defaultButton();
    return abort ? FailureChoice::Abort : FailureChoice::Ignore;
}

void QtDialogs::showInformation(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace wayquill
