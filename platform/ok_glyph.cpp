// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ok_glyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace platform {

QIcon OkGlyph()
{
    // One picture, made the first time and shared by every button.
    static const QPixmap mark = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath tick;
        tick.moveTo(2.5, 8.5);
        tick.lineTo(6.0, 12.5);
        tick.lineTo(13.5, 3.5);
        painter.setPen(QPen(QColor(0, 128, 0), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(tick);
        return pixmap;
    }();
    return QIcon(mark);
}

} // namespace platform
