// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the card picture library at the first idle moment.
#include "game2/window/form1.h"

#include "game2/window/table_area.h"

#include <QTimer>
#include <QWindow>

void TForm1::LoadCardLibrary()
{
    // The window is closing: nothing will be drawn any more.
    CardPictureSource& pictures = tableArea_->Pictures();
    if (tableArea_->ImagesReleased() || pictures.Loaded() || pictures.Failed())
        return;
    if (pictures.Load()) {
        SetStatusText(StatusPanel::Centre, "Library used: QivRes1.DLL");
        // Paints before this moment could draw no pictures (the empty
        // Piles): the table is painted again as if uncovered.
        tableArea_->update();
    }
    // The deal the command line asked for, once the pictures are there, or
    // once it is told that there are none: the game deals and plays
    // without them.
    if (startDeal_ && !tableArea_->ImagesReleased())
        QTimer::singleShot(0, this, [this, number = *startDeal_] { DealStartNumber(number); });
    startDeal_.reset();
}

void TForm1::DealStartNumber(std::uint32_t number)
{
    // What is drawn on a window that is not on the screen yet is lost, and
    // the screen would show the table without its cards: the deal waits
    // until the window is there.
    const QWindow* window = windowHandle();
    if (!tableArea_->ImagesReleased() && (!window || !window->isExposed())) {
        QTimer::singleShot(StartDealRetryMs, this, [this, number] { DealStartNumber(number); });
        return;
    }
    session_->DealNumber(number);
}
