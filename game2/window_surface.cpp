// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/window_surface.h"

#include <QBackingStore>
#include <QPainter>
#include <QWidget>

void WindowSurface::Draw(const QRect& rect, const Drawing& draw, bool coversButtons)
{
    if (!area_ || closed_)
        return;
    if (painter_) {
        draw(*painter_);
        return;
    }
    // The buttons on the table are painted again after whatever is drawn
    // under them. Drawing that leaves some of the pixels under a button as
    // they were goes round the buttons, so that no button is painted over
    // its own earlier picture (its smoothed edges would darken each time).
    // Drawing that paints all of them anew keeps the plain rectangle, which
    // is copied much faster than one with holes.
    QRegion area(rect.intersected(area_->rect()));
    if (!coversButtons)
        for (const QObject* child : area_->children())
            if (const auto* widget = qobject_cast<const QWidget*>(child); widget && widget->isVisible())
                area -= widget->geometry();
    if (area.isEmpty() || pending_)
        return;
    // The paint event this asks for draws it (Paint); a window that cannot
    // show anything now sends none.
    pending_ = &draw;
    pendingArea_ = area;
    area_->repaint(area);
    pending_ = nullptr;
}

void WindowSurface::Paint(QPainter& painter, const QRegion& region)
{
    if (painter_)
        return;
    painter_ = &painter;
    // Whatever the program did not ask for itself is the system's request.
    const bool own = pending_ && region.subtracted(pendingArea_).isEmpty();
    if (!own && systemPaint_)
        systemPaint_(painter);
    if (pending_)
        (*pending_)(painter);
    if (overlay_)
        overlay_(painter);
    painter_ = nullptr;
}

QImage WindowSurface::Image() const
{
    QBackingStore* store = area_ ? area_->backingStore() : nullptr;
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return {};
    const QImage& image = *static_cast<const QImage*>(device);
    const qreal ratio = image.devicePixelRatio();
    const QPoint at = area_->mapTo(area_->window(), QPoint(0, 0));
    const QRect area(QPointF(at * ratio).toPoint(), QSizeF(area_->size() * ratio).toSize());
    QImage shown = image.copy(area).convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1);
    return shown;
}
