// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QKeyEvent;

namespace wayquill {

// A window that sees every key release of its controls before the control does, without
// consuming it. The application delivers the previews (Application::notify).
class KeyPreview {
  public:
    virtual ~KeyPreview() = default;
    virtual void previewKeyRelease(const QKeyEvent& event) = 0;
};

}  // namespace wayquill
