// The table lock as the window's routines use it, the report of a wait,
// and the side-window picture.
#include "game2/form1.h"

#include "platform/message_box.h"

#include <QPainter>

using platform::MsgButtons;
using platform::MsgIcon;

bool TForm1::EnterTableLock(LockCode code)
{
    return TableLockApplies() && lock_.Enter(code);
}

void TForm1::ReportLockWait()
{
    const QString text = lock_.TakeWaitReport();
    if (!text.isEmpty())
        platform::ShowMessage(text, "Canvas Lock TimeOut", MsgIcon::Information, MsgButtons::Ok, this);
}

void TForm1::DrawSidePicture()
{
    // Right of the table, below the band of Rooms and Piles, to the corner
    // of the client area (its bottom lies under the status bar).
    pictureRect_ = QRect(QPoint(geometry_.TableWidth, geometry_.TopBandHeight),
                         QPoint(ClientWidth() - 1, ClientHeight() - 1));
    if (pictureRect_.width() <= 0 || pictureRect_.height() <= 0)
        pictureRect_ = QRect();

    pictureBitmap_ = QImage();
    const QString path = QString::fromStdString(settings_.SWBmpPath);
    if (path.isEmpty() || !pictureBitmap_.load(path) || pictureBitmap_.isNull()) {
        pictureBitmap_ = QImage();
        platform::ShowMessage("Unable to load side-window Bitmap.", " Load Error", MsgIcon::Error, MsgButtons::Ok,
                              this);
        return;
    }
    if (pictureRect_.isEmpty() || windowImage_.isNull() || imagesReleased_)
        return;
    {
        QPainter painter(&windowImage_);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(pictureRect_, pictureBitmap_);
    }
    ShowWindowRect(pictureRect_.intersected(windowImage_.rect()), true);
}
