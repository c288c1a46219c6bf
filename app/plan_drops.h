// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QMimeData;
class QWidget;

namespace wayquill {

// The local files that a drag carries; empty when it carries no URL, or any URL that is not a
// local file.
QStringList droppedLocalFiles(const QMimeData& data);

// Files dropped anywhere on a window. No control on the window takes drops of its own, so the
// window system hands every drag over them to the window. A drag is taken, as a copy, when every
// URL it carries names a local file, and refused when any does not. The dropped files are handed
// on once the drop is over, so that the program they were dragged from does not wait for them.
class PlanDrops final : public QObject {
    Q_OBJECT

  public:
    using Receiver = std::function<void(const QStringList& files)>;
    PlanDrops(QWidget& window, Receiver receiver);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Receiver receiver_;
};

}  // namespace wayquill
