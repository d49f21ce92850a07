// Vector outlines of the four suit symbols, so that pips and indices do not
// depend on which font glyphs a machine happens to have.
#pragma once

#include <QPainterPath>
#include <QRectF>

namespace cardgen {

enum Suit { Hearts = 0, Diamonds = 1, Spades = 2, Clubs = 3 };

// The suit symbol filling `box` (upright, tip of a heart at the bottom).
QPainterPath SuitShape(int suit, const QRectF& box);

} // namespace cardgen
