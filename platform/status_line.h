// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStatusBar>
#include <array>
#include <string_view>

class QLabel;

namespace wayquill {

// The status bar with its three text panels, written whole, and a double-click signal for the bar.
class StatusLine : public QStatusBar {
    Q_OBJECT

  public:
    static constexpr int kPanelCount = 3;

    StatusLine(int panelWidth_px, QWidget* parent);

    void setPanelText(int panel, std::string_view text);
    QString panelText(int panel) const;

  signals:
    void doubleClicked();

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    std::array<QLabel*, kPanelCount> panels_{};
};

}  // namespace wayquill
