// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace wayquill {

class Dialogs;

// The window's file-open dialog as a component: it keeps the file name chosen last (the current
// plan file), the filter text and the title, and shows the dialog through Dialogs.
class OpenDialog : public QObject {
    Q_OBJECT

  public:
    OpenDialog(Dialogs& dialogs, QObject* parent);

    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }
    const QString& filter() const { return filter_; }
    void setFilter(const QString& filterText) { filter_ = filterText; }
    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    // Shows the dialog preset with the file name; on OK the chosen file becomes the file name.
    bool execute(QWidget* parent);

  private:
    Dialogs& dialogs_;
    QString fileName_;
    QString filter_;
    QString title_ = QStringLiteral("Open existing file");
};

}  // namespace wayquill
