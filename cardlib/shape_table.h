// SPDX-License-Identifier: GPL-3.0-or-later
// The shapes the pictures are drawn from, compiled into the library so that
// it can draw any picture again at another size. Written by the generator
// (cardgen) at build time, beside the picture bytes.
//
// Each picture is a list of flat-coloured shapes painted in order over the
// picture's 72 x 96 area; a shape is one or more closed outlines (polygons
// in picture coordinates) filled by the even-odd or the non-zero rule.
#pragma once

#include "cardlib/picture_table.h"

#include <cstdint>

namespace qivres1 {

struct Shape {
    std::uint32_t colour; // 0xffRRGGBB
    bool evenOdd;
    unsigned outlineCount;
    const unsigned* pointCounts; // points of each outline
    const float* points;         // x, y pairs of all outlines in turn
};

struct PictureShapes {
    const Shape* shapes;
    unsigned count;
};

extern const PictureShapes Shapes[PictureCount];

} // namespace qivres1
