// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the library's pictures: 72 x 96 card faces and empty-Pile places.
#pragma once

#include <QImage>

#include <vector>

namespace cardgen {

constexpr int PictureWidth = 72;
constexpr int PictureHeight = 96;

// Picture 1..52: the face of suit (n-1)/13, rank (n-1)%13 (Ace..King);
// 53..56: the empty Pile of suit n-53. `shapes`, when given, receives
// what was painted as shapes, the ground first.
struct RecordedShape;
QImage DrawPicture(int number, std::vector<RecordedShape>* shapes = nullptr);

} // namespace cardgen
