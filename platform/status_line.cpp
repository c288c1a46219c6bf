// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/status_line.h"

#include <QLabel>
#include <QMouseEvent>

#include "platform/qt_text.h"

namespace wayquill {

StatusLine::StatusLine(int panelWidth_px, QWidget* parent) : QStatusBar(parent) {
    for (int panel = 0; panel < kPanelCount; ++panel) {
        auto* label = new QLabel(this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMinimumWidth(panelWidth_px);
        label->setTextFormat(Qt::PlainText);
        // A long text (the GPX path) must not widen the window: the last panel takes the rest of
        // the bar and clips what does not fit.
        const bool last = panel == kPanelCount - 1;
        if (last) label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        addWidget(label, last ? 1 : 0);
        panels_[static_cast<std::size_t>(panel)] = label;
    }
}

void StatusLine::setPanelText(int panel, std::string_view text) {
    if (panel < 0 || panel >= kPanelCount) return;
    panels_[static_cast<std::size_t>(panel)]->setText(toQString(text));
}

QString StatusLine::panelText(int panel) const {
    if (panel < 0 || panel >= kPanelCount) return {};
    return panels_[static_cast<std::size_t>(panel)]->text();
}

void StatusLine::mouseDoubleClickEvent(QMouseEvent* event) {
    // The panels ignore mouse events, so a double-click on any of them arrives here too.
    event->accept();
    emit doubleClicked();
}

}  // namespace wayquill
