// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the card picture library at the first idle moment.
#include "game2/form1.h"

#include "game2/table_area.h"

#include <QTimer>

void TForm1::LoadCardLibrary()
{
    // The window is closing: nothing will be drawn any more.
    if (imagesReleased_ || CardLibraryLoaded() || CardLibraryFailed())
        return;
    if (!pictures_.Load())
        return;
    SetStatusText(StatusPanel::Centre, "Library used: QivRes1.DLL");
    // Paints before this moment could draw no pictures (the empty Piles):
    // the table is painted again as if uncovered.
    if (tableArea_)
        tableArea_->update();
    // The deal the command line asked for, once the pictures are there.
    if (startDeal_)
        QTimer::singleShot(0, this, [this, number = *startDeal_] { session_.DealNumber(number); });
    startDeal_.reset();
}
