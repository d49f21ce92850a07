// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: a small fanned stack of cards on the table green, as
// a list of filled and outlined shapes on a 256 x 256 canvas. The same list
// is painted into the PNG pictures and written out as the SVG picture, so
// every size shows the same drawing.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>

#include <vector>

namespace icongen {

constexpr int CanvasSize = 256;

struct IconShape {
    QPainterPath path; // in canvas coordinates
    QColor fill;       // may be translucent
    QColor stroke;     // invalid colour: no outline
    double strokeWidth = 0;
};

// The icon's shapes, back to front.
std::vector<IconShape> ProgramIconShapes();

// The shapes painted on a transparent square of `size` pixels.
QImage PaintIcon(const std::vector<IconShape>& shapes, int size);

// The shapes as an SVG document of CanvasSize units.
QByteArray IconSvg(const std::vector<IconShape>& shapes, const QString& title);

} // namespace icongen
