// The table lock that keeps the drawing routines apart when one of them is
// entered again through the event handling of another, its time-out, the
// report of a wait, and the side-window picture.
#include "game2/form1.h"

#include "platform/message_box.h"
#include "game2/core/table_state.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>

using game2::G;
using platform::MsgButtons;
using platform::MsgIcon;

bool TForm1::EnterTableLock(int code)
{
    // Only a running game on a window that still has its surface takes part.
    if (!G.GameRunning || ImagesReleased || WindowImage.isNull())
        return false;

    if (CanvasLock.LockCount() != 0) {
        LockRequester = code;
        switch (code) {
        case 1:
            SetStatusText(0, QString("MouseDown Entry. Canvas Lock set by: %1").arg(LockHolder));
            break;
        case 2:
            SetStatusText(0, QString("MouseUp Entry. Canvas Lock set by: %1").arg(LockHolder));
            break;
        case 3:
            platform::ShowMessage(QString("Entering Card Transfer. Canvas Lock set by: %1").arg(LockHolder),
                                  "Canvas Locked", MsgIcon::Information, MsgButtons::Ok, this);
            break;
        case 4:
            platform::ShowMessage(QString("Entering Next Move Check. Canvas Lock set by: %1").arg(LockHolder),
                                  "Canvas Locked", MsgIcon::Information, MsgButtons::Ok, this);
            break;
        default:
            break;
        }
        WaitTableLock();
    }

    if (!CanvasLock.TryLock())
        return false;
    LockHolder = code;
    return true;
}

void TForm1::WaitTableLock()
{
    if (CanvasLock.LockCount() == 0)
        return;
    // The other routines run on while we wait; a lock nobody gives back is
    // broken one level at each time-out of Timer3. A time-out left over
    // from an earlier wait does not count for this one.
    LockTimedOut = false;
    Timer3->start();
    while (CanvasLock.LockCount() != 0) {
        if (LockTimedOut) {
            LockTimedOut = false;
            CanvasLock.Unlock();
            if (CanvasLock.LockCount() != 0)
                Timer3->start();
            continue;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    Timer3->stop();
    LockTimedOut = false;
}

void TForm1::ReportLockWait()
{
    if (LockRequester == 0)
        return;
    const int count = CanvasLock.LockCount();
    QString text;
    switch (LockRequester) {
    case 1: text = QString("Lock on Mouse Down = %1").arg(count); break;
    case 2: text = QString("Lock on Mouse Up = %1").arg(count); break;
    case 3: text = QString("Lock on Auto Card Transfer = %1").arg(count); break;
    case 4: text = QString("Lock on Next Move Check = %1").arg(count); break;
    default: text = "Origin undefined"; break;
    }
    platform::ShowMessage(text, "Canvas Lock TimeOut", MsgIcon::Information, MsgButtons::Ok, this);
    LockRequester = 0;
}

void TForm1::DrawSidePicture()
{
    // Right of the table, below the band of Rooms and Piles, to the corner
    // of the client area (its bottom lies under the status bar).
    PictureRect = QRect(QPoint(G.TableWidth, G.TopBandHeight), QPoint(ClientWidth() - 1, ClientHeight() - 1));
    if (PictureRect.width() <= 0 || PictureRect.height() <= 0)
        PictureRect = QRect();

    PictureBitmap = QImage();
    const QString path = QString::fromStdString(G.SWBmpPath);
    if (path.isEmpty() || !PictureBitmap.load(path) || PictureBitmap.isNull()) {
        PictureBitmap = QImage();
        platform::ShowMessage("Unable to load side-window Bitmap.", " Load Error", MsgIcon::Error, MsgButtons::Ok,
                              this);
        return;
    }
    if (PictureRect.isEmpty() || WindowImage.isNull() || ImagesReleased)
        return;
    {
        QPainter painter(&WindowImage);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(PictureRect, PictureBitmap);
    }
    ShowWindowRect(PictureRect.intersected(WindowImage.rect()), true);
}
