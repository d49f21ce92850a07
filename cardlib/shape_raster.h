// SPDX-License-Identifier: GPL-3.0-or-later
// Paints a picture's shapes at any pixel size, with smoothed edges, without
// any drawing library: the card picture library has no dependencies.
#pragma once

#include "cardlib/shape_table.h"

#include <cstdint>

namespace qivres1 {

// Paints `picture` (drawn over 72 x 96) stretched over width x height
// pixels: rows `stride` pixels apart, each 0xffRRGGBB. Every pixel is
// written.
void PaintShapes(const PictureShapes& picture, int width, int height, std::uint32_t* pixels, int stride);

} // namespace qivres1
