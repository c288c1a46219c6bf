// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace wayquill {

namespace {

// The first pattern's extension of a Qt name filter: "png" of "PNG picture (*.png *.PNG)";
// empty for a pattern such as "*".
QString filterExtension(const QString& nameFilter) {
    const qsizetype open = nameFilter.lastIndexOf(u'(');
    QString patterns = open < 0 ? nameFilter : nameFilter.mid(open + 1);
    if (patterns.endsWith(u')')) patterns.chop(1);
    const QString first = patterns.section(u' ', 0, 0, QString::SectionSkipEmpty);
    if (!first.startsWith(QStringLiteral("*.")) || first.size() < 3 || first.indexOf(u'*', 1) >= 0)
        return {};
    return first.mid(2);
}

std::optional<QString> chooseFile(QFileDialog& dialog, const FileDialogRequest& request) {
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

}  // namespace

std::optional<QString> QtDialogs::chooseOpenFile(QWidget* parent,
                                                 const FileDialogRequest& request) {
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chooseFile(dialog, request);
}

std::optional<QString> QtDialogs::chooseSaveFile(QWidget* parent,
                                                 const FileDialogRequest& request) {
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog asks before it replaces a file; a bare name takes the selected filter's extension.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& f) { dialog.setDefaultSuffix(filterExtension(f)); });
    if (!request.nameFilters.isEmpty())
        dialog.setDefaultSuffix(filterExtension(request.nameFilters.front()));
    return chooseFile(dialog, request);
}

std::optional<QString> QtDialogs::chooseFolder(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!request.preset.isEmpty()) dialog.setDirectory(request.preset);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList folders = dialog.selectedFiles();
    if (folders.isEmpty()) return std::nullopt;
    return folders.front();
}

std::unique_ptr<QMessageBox> makeFailureBox(QWidget* parent, const QString& title,
                                            const QString& text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, title, text,
                                             QMessageBox::NoButton, parent);
    box->setTextFormat(Qt::PlainText);  // a message holding "<" is no markup
    // The action role keeps the buttons in the order added, whatever the desktop's button layout;
    // a message box closes on any of its buttons.
    QPushButton* ok = box->addButton(QCoreApplication::translate("wayquill::Dialogs", "&OK"),
                                     QMessageBox::ActionRole);
    box->addButton(QCoreApplication::translate("wayquill::Dialogs", "Abort"),
                   QMessageBox::ActionRole);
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
