// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pixel_art.h"

#include <algorithm>

namespace platform {

QImage DoublePixelArt(const QImage& picture)
{
    if (picture.isNull())
        return {};
    // ARGB32 makes pixel() return the full colour, alpha included, so neighbours are compared
    // exactly whatever the input format.
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = source.width();
    const int h = source.height();
    // Outside the picture, a pixel's neighbour is the pixel itself.
    const auto at = [&](int x, int y) { return source.pixel(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)); };
    QImage doubled(2 * w, 2 * h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb e = at(x, y);
            const QRgb up = at(x, y - 1);
            const QRgb left = at(x - 1, y);
            const QRgb right = at(x + 1, y);
            const QRgb down = at(x, y + 1);
            // A corner rule applies only where both neighbour pairs differ. E.g. up=A, left=A,
            // right=B, down=B: the top-left quarter becomes A, the bottom-right B, and the other
            // two keep e.
            const bool open = up != down && left != right;
            doubled.setPixel(2 * x, 2 * y, open && left == up ? left : e);
            doubled.setPixel(2 * x + 1, 2 * y, open && up == right ? right : e);
            doubled.setPixel(2 * x, 2 * y + 1, open && left == down ? left : e);
            doubled.setPixel(2 * x + 1, 2 * y + 1, open && down == right ? right : e);
        }
    }
    // With ratio 2 the image is laid out at the original's size in points, only drawn with twice
    // the pixels.
    doubled.setDevicePixelRatio(2);
    return doubled;
}

} // namespace platform
