// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the card picture library at the first idle moment.
#include "game2/window/form1.h"

#include "game2/session/kept_game_file.h"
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
    // A deal asked for on the command line comes before a kept game, which
    // then waits in its file for a start without one.
    if (startDeal_ && !tableArea_->ImagesReleased())
        QTimer::singleShot(0, this, [this, number = *startDeal_] { DealStartNumber(number); });
    else if (settings_.KeepGame && !tableArea_->ImagesReleased())
        // The kept game is taken up once the window is on the screen.
        QTimer::singleShot(0, this, [this] { WhenExposed([this] { session_->ResumeKeptGame(KeptGameFilePath()); }); });
    startDeal_.reset();
}

void TForm1::WhenExposed(const std::function<void()>& start)
{
    const QWindow* window = windowHandle();
    if (!tableArea_->ImagesReleased() && (!window || !window->isExposed())) {
        QTimer::singleShot(StartDealRetryMs, this, [this, start] { WhenExposed(start); });
        return;
    }
    start();
}

void TForm1::DealStartNumber(std::uint32_t number)
{
    WhenExposed([this, number] { session_->DealNumber(number); });
}
