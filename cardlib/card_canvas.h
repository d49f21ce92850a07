// SPDX-License-Identifier: GPL-3.0-or-later
// The generator's painter: paints a picture at 72 x 96 as before and
// records each thing painted as flat-coloured shapes, so that the library
// can paint the same picture again at any size.
#pragma once

#include <QBrush>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <vector>

namespace cardgen {

// One fill: closed outlines in picture coordinates, filled by `evenOdd` or
// the non-zero rule in one colour.
struct RecordedShape {
    QRgb colour;
    bool evenOdd;
    QList<QPolygonF> outlines;
};

class Canvas {
public:
    // Fills `image` with `ground` and paints on it; `shapes` (may be null)
    // receives the ground and everything painted after it.
    Canvas(QImage& image, const QColor& ground, std::vector<RecordedShape>* shapes);

    void setPen(const QPen& pen) { painter_.setPen(pen); }
    void setBrush(const QBrush& brush) { painter_.setBrush(brush); }
    void save() { painter_.save(); }
    void restore() { painter_.restore(); }
    void translate(qreal dx, qreal dy) { painter_.translate(dx, dy); }
    void rotate(qreal degrees) { painter_.rotate(degrees); }

    void drawPath(const QPainterPath& path);
    void drawRect(const QRectF& rect);
    void drawRoundedRect(const QRectF& rect, qreal rx, qreal ry);
    void drawEllipse(const QPointF& centre, qreal rx, qreal ry);
    void fillPath(const QPainterPath& path, const QColor& colour);
    void fillRect(const QRectF& rect, const QColor& colour);

private:
    // What the painter does with its pen and brush for `path`: the fill,
    // then the stroke over it.
    void Record(const QPainterPath& path, const QBrush& brush, const QPen& pen);
    void RecordFill(const QPainterPath& path, const QColor& colour);

    QPainter painter_;
    std::vector<RecordedShape>* shapes_;
};

} // namespace cardgen
