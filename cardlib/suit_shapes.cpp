// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardlib/suit_shapes.h"

#include <QFont>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace cardgen {
namespace {

// Point where a line from `from` touches the circle (centre, radius) on the
// side away from the symbol's middle line x = 0.5.
QPointF OuterTangentPoint(QPointF from, QPointF centre, double radius)
{
    // The point must lie outside the circle (distance > radius); the tangent, the radius and the
    // line to the centre form a right triangle.
    const QPointF d = centre - from;
    const double distance = std::hypot(d.x(), d.y());
    const double towards = std::atan2(d.y(), d.x());
    // spread is the angle at `from` between the line to the centre and each tangent line, from
    // sin(spread) = radius / distance.
    const double spread = std::asin(radius / distance);
    // Two tangents; keep the one farther from the middle line.
    const double a1 = towards + spread;
    const double a2 = towards - spread;
    // The tangent segment's length follows from Pythagoras: sqrt(distance^2 - radius^2).
    const double len = std::sqrt(distance * distance - radius * radius);
    const QPointF p1 = from + QPointF(std::cos(a1), std::sin(a1)) * len;
    const QPointF p2 = from + QPointF(std::cos(a2), std::sin(a2)) * len;
    // Both candidates are compared by horizontal distance from x = 0.5; the outer one gives the
    // symbol's side edge.
    return std::abs(p1.x() - 0.5) > std::abs(p2.x() - 0.5) ? p1 : p2;
}

QPainterPath Circle(QPointF centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// Two round lobes joined to a point: the heart (point below) and the body of
// the spade (point above).
QPainterPath LobesToPoint(QPointF leftCentre, QPointF rightCentre, double radius, QPointF point)
{
    const QPointF leftTouch = OuterTangentPoint(point, leftCentre, radius);
    const QPointF rightTouch = OuterTangentPoint(point, rightCentre, radius);
    // The wedge runs from the point to each touch point and across between the two centres, so it
    // fills the space below (or above) the lobes that the circles alone leave open.
    QPainterPath wedge;
    wedge.moveTo(point);
    wedge.lineTo(leftTouch);
    wedge.lineTo(leftCentre);
    wedge.lineTo(rightCentre);
    wedge.lineTo(rightTouch);
    wedge.closeSubpath();
    return wedge.united(Circle(leftCentre, radius)).united(Circle(rightCentre, radius));
}

// The flared stem under a spade or a club.
QPainterPath Stem(double top)
{
    QPainterPath stem;
    // The stem is 0.08 wide at `top` and flares along two quadratic curves to 0.25..0.75 at the
    // bottom of the unit box.
    stem.moveTo(0.46, top);
    stem.quadTo(0.45, 0.88, 0.25, 1.0);
    stem.lineTo(0.75, 1.0);
    stem.quadTo(0.55, 0.88, 0.54, top);
    stem.closeSubpath();
    return stem;
}

// Unit box 0..1 with y down: lobes centred at y 0.29 with radius 0.25 reach up to y 0.04, and the
// tip sits at the bottom, y 1.0.
QPainterPath UnitHeart() { return LobesToPoint({0.265, 0.29}, {0.735, 0.29}, 0.25, {0.5, 1.0}); }

QPainterPath UnitDiamond()
{
    QPainterPath path;
    path.moveTo(0.5, 0.0);
    path.quadTo(0.64, 0.30, 0.9, 0.5);
    path.quadTo(0.64, 0.70, 0.5, 1.0);
    path.quadTo(0.36, 0.70, 0.1, 0.5);
    path.quadTo(0.36, 0.30, 0.5, 0.0);
    path.closeSubpath();
    return path;
}

// The spade's lobes, centred at y 0.58 with radius 0.24, reach down to 0.82; the stem starts at
// 0.62, inside them, so the union joins into one outline.
QPainterPath UnitSpade() { return LobesToPoint({0.27, 0.58}, {0.73, 0.58}, 0.24, {0.5, 0.0}).united(Stem(0.62)); }

QPainterPath UnitClub()
{
    // Each circle reaches 0.215 out from its centre, so the top one starts at y 0.02; the triangle
    // between the three centres fills the gap in the middle.
    const double r = 0.215;
    const QPointF top(0.5, 0.235);
    const QPointF left(0.235, 0.59);
    const QPointF right(0.765, 0.59);
    QPainterPath middle;
    middle.moveTo(top);
    middle.lineTo(left);
    middle.lineTo(right);
    middle.closeSubpath();
    return Circle(top, r).united(Circle(left, r)).united(Circle(right, r)).united(middle).united(Stem(0.6));
}

} // namespace

QPainterPath SuitShape(int suit, const QRectF& box)
{
    QPainterPath unit;
    switch (suit) {
    case Hearts: unit = UnitHeart(); break;
    case Diamonds: unit = UnitDiamond(); break;
    case Spades: unit = UnitSpade(); break;
    // Any suit value other than 0..2 draws the club.
    default: unit = UnitClub(); break;
    }
    // Unit points are scaled first, then moved: (u, v) goes to (left + u * width, top + v *
    // height); with box (8, 32, 16, 17) the tip (0.5, 1.0) lands at (16, 49).
    QTransform toBox;
    toBox.translate(box.left(), box.top());
    toBox.scale(box.width(), box.height());
    return toBox.map(unit);
}

QPainterPath TextShape(const QString& text, const QRectF& box)
{
    QFont font("Liberation Sans");
    // The family list falls back to Arial when Liberation Sans is missing.
    font.setFamilies({"Liberation Sans", "Arial"});
    font.setBold(true);
    font.setPixelSize(200);
    QPainterPath raw;
    // The text sits on the baseline y = 0; fitting uses the ink's bounding box, not the font's
    // metrics, so the glyphs themselves fill the box.
    raw.addText(0, 0, font, text);
    const QRectF ink = raw.boundingRect();
    const double sy = box.height() / ink.height();
    // The height always fills the box; the width uses the same scale unless that overflows. With a
    // 16 x 19 box and ink 250 x 145: sy = 0.131, 16 / 250 = 0.064, so sx = 0.064 and the text is
    // narrowed.
    const double sx = std::min(sy, box.width() / ink.width());
    QTransform fit;
    // Read bottom up: the ink centre is moved to the origin, scaled, then moved to the box centre.
    fit.translate(box.center().x(), box.center().y());
    fit.scale(sx, sy);
    fit.translate(-ink.center().x(), -ink.center().y());
    return fit.map(raw);
}

} // namespace cardgen
