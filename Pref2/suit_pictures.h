// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures on the four suit buttons of the preferences dialog.
#pragma once

#include <QImage>

namespace pref2 {

inline constexpr int SuitPictureWidth = 17;
inline constexpr int SuitPictureHeight = 18;

// The two-colour picture of `suit` (0 Hearts, 1 Diamonds, 2 Spades,
// 3 Clubs): the suit symbol in pure red (Hearts, Diamonds) or black
// (Spades, Clubs) on a transparent ground, 17 x 18 pixels. Every pixel is
// either the suit colour or fully transparent, so the picture stays crisp.
// An unknown suit gives a null image.
QImage SuitPicture(int suit);

} // namespace pref2
