// SPDX-License-Identifier: GPL-3.0-or-later
#include "Stats1/outlined_panel.h"

#include <QPainter>
#include <QPalette>
#include <QPen>

namespace {

// The outline's box; its 3-pixel pen stays inside it.
constexpr QRect OutlineBox(15, 12, 336, 393);
constexpr int OutlinePen = 3;
constexpr int OutlineCorner = 8;

} // namespace

OutlinedPanel::OutlinedPanel(QWidget* parent) : QFrame(parent) { }

void OutlinedPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // The colour of a scroll bar's track: a shade darker than the face.
    QPen pen(palette().color(QPalette::Midlight), OutlinePen);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal half = OutlinePen / 2.0;
    painter.drawRoundedRect(QRectF(OutlineBox).adjusted(half, half, -half, -half), OutlineCorner, OutlineCorner);
}
