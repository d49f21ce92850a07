// SPDX-License-Identifier: GPL-3.0-or-later
// Vector outlines of the four suit symbols, so that pips and indices do not
// depend on which font glyphs a machine happens to have, and of the rank
// letters, fitted to their boxes.
#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace cardgen {

enum Suit { Hearts = 0, Diamonds = 1, Spades = 2, Clubs = 3 };

// The suit symbol filling `box` (upright, tip of a heart at the bottom).
QPainterPath SuitShape(int suit, const QRectF& box);

// `text` in the bold face as a path whose ink fills `box` in height; wide
// texts ("10") are narrowed to the box width instead of overflowing.
QPainterPath TextShape(const QString& text, const QRectF& box);

} // namespace cardgen
