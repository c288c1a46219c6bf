// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QProgressBar;
class QPushButton;

namespace wayquill {

// The progress of the window's long work, beside the status panels: a bar with its text inside
// ("3 of 40"), or a busy bar when the end cannot be told, and a button that cancels the work.
// Hidden while no work goes on.
class RunProgress final : public QWidget {
    Q_OBJECT

  public:
    explicit RunProgress(QWidget* parent);

    // `done` of `total` finished, `text` inside the bar.
    void showCount(int done, int total, const QString& text);
    // A bar that moves without telling how far the work is.
    void showBusy();
    void setCancelText(const QString& text);

    QProgressBar* bar() const { return bar_; }
    QPushButton* cancelButton() const { return cancel_; }

  signals:
    void cancelClicked();

  private:
    QProgressBar* bar_;
    QPushButton* cancel_;
};

}  // namespace wayquill
