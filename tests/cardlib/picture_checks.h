// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel checks shared by the picture tests.
#pragma once

#include <QImage>
#include <QRect>

namespace picture_checks {

inline bool IsWhite(QRgb c) { return qRed(c) == 255 && qGreen(c) == 255 && qBlue(c) == 255; }
inline bool IsRed(QRgb c) { return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 110; }
inline bool IsBlack(QRgb c) { return qRed(c) < 70 && qGreen(c) < 70 && qBlue(c) < 70; }
inline bool IsTableGreen(QRgb c) { return qRed(c) == 0 && qGreen(c) == 153 && qBlue(c) == 0; }
// Clearly drawn on a white face (not just a faint antialiased edge).
inline bool IsInk(QRgb c) { return (255 - qRed(c)) + (255 - qGreen(c)) + (255 - qBlue(c)) > 150; }

template <typename Predicate> int CountPixels(const QImage& image, const QRect& area, Predicate predicate)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += predicate(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// Number of separate ink shapes (4-connected, at least 6 pixels) in `area`.
int CountInkShapes(const QImage& image, const QRect& area);

} // namespace picture_checks
