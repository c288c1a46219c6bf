// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QMessageBox;
class QWidget;

namespace wayquill {

struct FileDialogRequest {
    QString title;
    QStringList nameFilters;  // Qt form, "JSON plan file (*.JSON)"; the first is selected
    QString preset;           // full path of the file to select, or empty
};

enum class FailureChoice { Ignore, Abort };

// The modal dialogs of the window, behind one interface so that tests can answer them.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // The chosen file's full path; nothing on Cancel.
    virtual std::optional<QString> chooseOpenFile(QWidget* parent,
                                                  const FileDialogRequest& request) = 0;
    // The file to write, full path, after the user agreed to replace it if it exists; nothing on
    // Cancel. A name typed without an extension gets the one of the selected filter.
    virtual std::optional<QString> chooseSaveFile(QWidget* parent,
                                                  const FileDialogRequest& request) = 0;
    // The chosen folder's full path; nothing on Cancel. `request.preset`: the folder the dialog
    // opens in, or empty; its name filters are not used.
    virtual std::optional<QString> chooseFolder(QWidget* parent,
                                                const FileDialogRequest& request) = 0;
    // The error dialog with "&OK" and "Abort".
    virtual FailureChoice showFailure(QWidget* parent, const QString& title,
                                      const QString& text) = 0;
    // An information box with one OK button.
    virtual void showInformation(QWidget* parent, const QString& title, const QString& text) = 0;
};

class QtDialogs final : public Dialogs {
  public:
    std::optional<QString> chooseOpenFile(QWidget* parent,
                                          const FileDialogRequest& request) override;
    std::optional<QString> chooseSaveFile(QWidget* parent,
                                          const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(QWidget* parent, const FileDialogRequest& request) override;
    FailureChoice showFailure(QWidget* parent, const QString& title, const QString& text) override;
    void showInformation(QWidget* parent, const QString& title, const QString& text) override;
};

// The error dialog as QtDialogs shows it: "&OK" (default, also Escape and closing) then "Abort".
std::unique_ptr<QMessageBox> makeFailureBox(QWidget* parent, const QString& title,
                                            const QString& text);

}  // namespace wayquill
