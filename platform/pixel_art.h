// SPDX-License-Identifier: GPL-3.0-or-later
// Small pixel pictures (pointers, suit buttons) for screens scaled by 2.
#pragma once

#include <QImage>

namespace platform {

// `picture` at twice its pixels, device pixel ratio 2, for a screen with two
// pixels to the point. Every pixel becomes a 2 x 2 block of its own colour,
// except where two neighbours across a corner agree and a third differs:
// there the corner takes the neighbours' colour, so a staircase edge becomes
// a finer staircase instead of coarse blocks. No colour is mixed, so the
// picture keeps exactly its colours and stays crisp.
QImage DoublePixelArt(const QImage& picture);

} // namespace platform
