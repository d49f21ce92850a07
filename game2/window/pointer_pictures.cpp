// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/window/pointer_pictures.h"

#include "platform/pixel_art.h"

#include <QImage>

namespace game2 {

QPixmap PointerPicture(const QString& name, qreal ratio)
{
    if (ratio <= 1)
        return QPixmap(name);
    // Drawn at two pixels to the point; a screen of 1.25 or 1.5 takes it
    // down, which keeps more of the shape than blowing up the small one.
    return QPixmap::fromImage(platform::DoublePixelArt(QImage(name)));
}

} // namespace game2
