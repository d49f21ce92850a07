// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardlib/card_canvas.h"

#include <QPainterPath>
#include <QPainterPathStroker>

namespace cardgen {

namespace {

// Curves are flattened this many times finer than a picture pixel, so that
// they stay round when the picture is painted many times larger.
constexpr qreal FlattenScale = 16;

} // namespace

// Wraps a QPainter so that each drawing call paints the image and, when a shape list is given,
// also records the same fill and stroke as flat-coloured polygons. The constructor first fills the
// image with the ground colour and records a rectangle over the whole image as the first shape.
// Later calls append in paint order, so replaying the list in order reproduces the overlaps.
Canvas::Canvas(QImage& image, const QColor& ground, std::vector<RecordedShape>* shapes) : shapes_(shapes)
{
    image.fill(ground);
    painter_.begin(&image);
    painter_.setRenderHint(QPainter::Antialiasing);
    QPainterPath all;
    all.addRect(QRectF(image.rect()));
    RecordFill(all, ground);
}

void Canvas::RecordFill(const QPainterPath& path, const QColor& colour)
{
    if (!shapes_)
        return;
    // The painter's current transform is applied here, so shapes drawn after translate or rotate
    // are recorded where they appear on the image.
    const QPainterPath mapped = painter_.transform().map(path);
    RecordedShape shape{colour.rgb(), mapped.fillRule() == Qt::OddEvenFill, {}};
    // Curves are flattened at 16 times the scale and the points are then divided back, which gives
    // segments 16 times finer in picture units.
    for (QPolygonF outline : mapped.toSubpathPolygons(QTransform::fromScale(FlattenScale, FlattenScale))) {
        for (QPointF& point : outline)
            point /= FlattenScale;
        // An outline with fewer than three points encloses no area, so it is dropped.
        if (outline.size() >= 3)
            shape.outlines.append(outline);
    }
    if (!shape.outlines.isEmpty())
        shapes_->push_back(std::move(shape));
}

void Canvas::Record(const QPainterPath& path, const QBrush& brush, const QPen& pen)
{
    if (brush.style() != Qt::NoBrush)
        RecordFill(path, brush.color());
    // The stroke is recorded as its own filled outline after the fill, which matches the order the
    // painter uses.
    if (pen.style() != Qt::NoPen) {
        QPainterPathStroker stroker(pen);
        RecordFill(stroker.createStroke(path), pen.color());
    }
}

void Canvas::drawPath(const QPainterPath& path)
{
    painter_.drawPath(path);
    Record(path, painter_.brush(), painter_.pen());
}

void Canvas::drawRect(const QRectF& rect)
{
    painter_.drawRect(rect);
    QPainterPath path;
    path.addRect(rect);
    Record(path, painter_.brush(), painter_.pen());
}

void Canvas::drawRoundedRect(const QRectF& rect, qreal rx, qreal ry)
{
    painter_.drawRoundedRect(rect, rx, ry);
    QPainterPath path;
    path.addRoundedRect(rect, rx, ry);
    Record(path, painter_.brush(), painter_.pen());
}

void Canvas::drawEllipse(const QPointF& centre, qreal rx, qreal ry)
{
    painter_.drawEllipse(centre, rx, ry);
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    Record(path, painter_.brush(), painter_.pen());
}

void Canvas::fillPath(const QPainterPath& path, const QColor& colour)
{
    painter_.fillPath(path, colour);
    RecordFill(path, colour);
}

void Canvas::fillRect(const QRectF& rect, const QColor& colour)
{
    painter_.fillRect(rect, colour);
    QPainterPath path;
    path.addRect(rect);
    RecordFill(path, colour);
}

} // namespace cardgen
