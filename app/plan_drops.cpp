// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/plan_drops.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace wayquill {
namespace {

// The files are only read, never moved: a move would let the source delete them.
bool takeAsCopy(QDropEvent& event) {
    // A drag whose source offers move or link but not copy is refused outright.
    if (!event.possibleActions().testFlag(Qt::CopyAction)) return false;
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return true;
}

}  // namespace

QStringList droppedLocalFiles(const QMimeData& data) {
    QStringList files;
    for (const QUrl& url : data.urls()) {
        // One non-local or empty-path URL empties the whole list, so a mixed drag is refused as a
        // whole rather than trimmed to its local files; a drag with no URLs gives an empty list
        // too.
        if (!url.isLocalFile() || url.toLocalFile().isEmpty()) return {};
        files.append(url.toLocalFile());
    }
    return files;
}

PlanDrops::PlanDrops(QWidget& window, Receiver receiver)
    : QObject(&window), receiver_(std::move(receiver)) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

bool PlanDrops::eventFilter(QObject* /*watched*/, QEvent* event) {
    const QEvent::Type type = event->type();
    // Every other event goes on to the window; the three drag events are always consumed here,
    // whether taken or refused.
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    // QDragEnterEvent and QDragMoveEvent are drop events too.
    auto& drag = static_cast<QDropEvent&>(*event);
    const QStringList files =
        drag.mimeData() != nullptr ? droppedLocalFiles(*drag.mimeData()) : QStringList();
    // Refusing on DragEnter and DragMove as well as on Drop keeps the cursor showing that the drop
    // will not be taken.
    if (files.isEmpty() || !takeAsCopy(drag)) {
        drag.setDropAction(Qt::IgnoreAction);
        drag.ignore();
        return true;
    }
    // Only Drop hands the files on, queued so that receiver_ runs after this event returns; the
    // lambda holds its own copy of the list.
    if (type == QEvent::Drop)
        QMetaObject::invokeMethod(
            this, [this, files] { receiver_(files); }, Qt::QueuedConnection);
    return true;
}

}  // namespace wayquill
