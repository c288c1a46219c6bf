// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/button_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace wayquill {
namespace {

// Draws at twice the size as well, so that the picture stays sharp on dense screens.
template <typename Draw>
QIcon drawnIcon(int size_px, Draw draw) {
    QIcon icon;
    for (const int factor : {1, 2}) {
        QPixmap pixmap(size_px * factor, size_px * factor);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Shapes are drawn on a 16 x 16 grid and scaled to the picture's size.
        painter.scale(size_px * factor / 16.0, size_px * factor / 16.0);
        draw(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QIcon folderPicture(int size_px) {
    return drawnIcon(size_px, [](QPainter& painter) {
        const QColor outline(150, 110, 0);
        painter.setPen(QPen(outline, 0.8));
        QPainterPath back;  // the folder's back with its tab
        back.moveTo(1, 3);
        back.lineTo(6, 3);
        back.lineTo(7.5, 4.5);
        back.lineTo(15, 4.5);
        back.lineTo(15, 13.5);
        back.lineTo(1, 13.5);
        back.closeSubpath();
        painter.setBrush(QColor(230, 180, 30));
        painter.drawPath(back);
        QPainterPath front;  // the open front flap
        front.moveTo(1, 13.5);
        front.lineTo(3, 6.5);
        front.lineTo(15.5, 6.5);
        front.lineTo(15, 13.5);
        front.closeSubpath();
        painter.setBrush(QColor(255, 220, 70));
        painter.drawPath(front);
    });
}

QIcon crossPicture(int size_px) {
    return drawnIcon(size_px, [](QPainter& painter) {
        auto drawCross = [&painter](QColor colour, qreal offset) {
            painter.setPen(QPen(colour, 3.2, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(3.5 + offset, 3.5 + offset),
                             QPointF(12.5 + offset, 12.5 + offset));
            painter.drawLine(QPointF(12.5 + offset, 3.5 + offset),
                             QPointF(3.5 + offset, 12.5 + offset));
        };
        drawCross(QColor(60, 20, 20), 1.0);  // the shadow
        drawCross(QColor(220, 20, 20), 0.0);
    });
}

}  // namespace wayquill
