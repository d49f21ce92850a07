// SPDX-License-Identifier: GPL-3.0-or-later
// The side-window picture, right of the table below the band of Rooms and
// Piles.
#include "game2/window/table_area.h"

#include "platform/message_box.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// The largest side picture taken, in pixels. It is drawn in 32-bit pixels
// whatever the file holds, so this is 256 MB; a 4K screen has 8.3 million
// pixels and a camera's photo some 24 to 50 million.
constexpr qint64 LargestSidePicture = 64LL * 1024 * 1024;

// The picture in the file `path` at `drawn` pixels, the size it is drawn
// at, or a null image when there is none to take. Only a regular file is
// opened: a named pipe would hold the game up for ever. The size its header
// claims is checked before anything is decoded, so a small file that claims
// a huge picture cannot make the program allocate for it. A larger picture
// is read at the size it is drawn, and only that is kept: a JPEG decoder
// makes the smaller picture straight from the file, so a camera's photo
// never lies in memory at its full size.
QImage LoadSidePicture(const QString& path, const QSize& drawn)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    const QSize claimed = reader.size();
    if (claimed.isValid() && qint64(claimed.width()) * claimed.height() > LargestSidePicture)
        return {};
    if (claimed.isValid() && !drawn.isEmpty() && (claimed.width() > drawn.width() || claimed.height() > drawn.height()))
        reader.setScaledSize(drawn);
    QImage picture;
    if (!reader.read(&picture))
        return {};
    return picture;
}

} // namespace

void TTableArea::DrawSidePicture()
{
    // Right of the table, below the band of Rooms and Piles, to the corner
    // of the client area (its bottom lies under the status bar).
    pictureRect_ =
        QRect(QPoint(geometry_->TableWidth, geometry_->TopBandHeight), QPoint(ClientWidth() - 1, ClientHeight() - 1));
    if (pictureRect_.width() <= 0 || pictureRect_.height() <= 0)
        pictureRect_ = QRect();

    // The previous picture goes before the next one is read. With no room
    // to draw it in, the file is still read, at the smallest size, to tell
    // whether it is a picture.
    pictureBitmap_ = QImage();
    const QSize drawn = pictureRect_.isEmpty() ? QSize(1, 1) : PixelRect(pictureRect_).size();
    pictureBitmap_ = LoadSidePicture(QString::fromStdString(settings_->SWBmpPath), drawn);
    if (pictureBitmap_.isNull()) {
        platform::ShowMessage("Unable to load side-window Bitmap.", " Load Error", MsgIcon::Error, MsgButtons::Ok,
                              window());
        return;
    }
    if (pictureRect_.isEmpty())
        return;
    DrawOnWindow(pictureRect_, [this](QPainter& window) {
        window.setRenderHint(QPainter::SmoothPixmapTransform);
        window.drawImage(pictureRect_, pictureBitmap_);
        window.setRenderHint(QPainter::SmoothPixmapTransform, false);
    });
}
