// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/window/window_surface.h"

#include <QBackingStore>
#include <QPainter>
#include <QWidget>

#include <cmath>

bool WindowSurface::FitImage()
{
    const qreal ratio = area_->devicePixelRatioF();
    const QSize pixels(static_cast<int>(std::ceil(area_->width() * ratio)),
                       static_cast<int>(std::ceil(area_->height() * ratio)));
    if (!shown_.isNull() && shown_.size() == pixels && shown_.devicePixelRatio() == ratio)
        return false;
    shown_ = QImage(pixels, QImage::Format_RGB32);
    if (shown_.isNull())
        return false;
    shown_.setDevicePixelRatio(ratio);
    if (systemPaint_)
        DrawOnImage(QRegion(area_->rect()), systemPaint_);
    return true;
}

void WindowSurface::DrawOnImage(const QRegion& clip, const Drawing& draw)
{
    QPainter painter(&shown_);
    painter.setClipRegion(clip);
    painter_ = &painter;
    draw(painter);
    painter_ = nullptr;
}

void WindowSurface::Draw(const QRect& rect, const Drawing& draw)
{
    if (!area_ || closed_)
        return;
    // Asked for by a drawing already at work on the image: onto its painter.
    if (painter_) {
        draw(*painter_);
        return;
    }
    const QRegion area(rect.intersected(area_->rect()));
    if (area.isEmpty())
        return;
    FitImage();
    if (shown_.isNull())
        return;
    DrawOnImage(area, draw);
    RepaintOwn(area);
}

void WindowSurface::Refresh(const QRect& rect)
{
    if (!area_ || closed_ || painter_ || shown_.isNull())
        return;
    const QRegion area(rect.intersected(area_->rect()));
    if (!area.isEmpty())
        RepaintOwn(area);
}

void WindowSurface::RepaintOwn(const QRegion& area)
{
    // The paint event this asks for copies the image to the window; a
    // window that cannot show anything now sends none, and its next paint
    // is the system's.
    ownRepaint_ = true;
    ownArea_ = area;
    area_->repaint(area);
    ownRepaint_ = false;
}

void WindowSurface::Paint(QPainter& painter, const QRegion& region)
{
    if (!area_ || closed_ || painter_)
        return;
    const bool madeAnew = FitImage();
    if (shown_.isNull())
        return;
    // Whatever the program did not ask for itself is the system's request.
    const bool own = ownRepaint_ && region.subtracted(ownArea_).isEmpty();
    if (!own && !madeAnew && systemPaint_)
        DrawOnImage(region, systemPaint_);
    // The whole region from the image, whatever the window's buffer held.
    const qreal ratio = shown_.devicePixelRatio();
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : region) {
        const QRectF pixels(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio);
        painter.drawImage(QRectF(rect), shown_, pixels);
    }
    painter.restore();
    if (overlay_)
        overlay_(painter);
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
