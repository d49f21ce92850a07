// Recording a finished game: the times in the status bar, the counters of
// this run and of all runs, the streak, and the statistics dialog.
#include "game2/form1.h"

#include "Stats1/save_reported.h"
#include "Stats1/stats1_dlg.h"
#include "platform/clock.h"
#include "platform/message_box.h"

#include <QPushButton>
#include <QTimer>

using platform::MsgButtons;
using platform::MsgIcon;

void TForm1::ShowGameTimes(const char* endedAt)
{
    const double gameEndTime = platform::TimeOfDay();
    playingTime_ = PlayingTimeBetween(gameStartTime_, gameEndTime);
    SetStatusText(0, "Game started at " + platform::LongTimeText(gameStartTime_) + " hrs.");
    SetStatusText(1, endedAt + platform::LongTimeText(gameEndTime) + " hrs.");
    SetStatusText(2, "Playing Time: mins " + FormatPlayingTime(playingTime_) + " secs");
}

void TForm1::RecordWin()
{
    timer1_->stop();
    ShowGameTimes("Game won at ");
    // Counted on the counters as the settings file holds them now, which
    // another copy of the game may have changed. A failed write is told to
    // the player; the game goes on with the counters kept in memory.
    stats1::RecordWinReported(settings_, flags_.SessionWon, this);
    table_.GameRunning = false;
    table_.GameDealt = false;
    flags_.CheckActive = false;
    flags_.FinishEnabled = false;
    ResetInfoPanel(geometry_.InfoPanelLeft, geometry_.InfoPanelTop);
    undoBtn1_->hide();
    showBtn1_->hide();
    platform::ShowMessage("Congratulations, you won!", " Game Result", MsgIcon::Information, MsgButtons::Ok, this);
    ClearTableAfterGame();
    GameStats1Click();
}

void TForm1::RecordLoss()
{
    // Nothing may be drawing on the table while the game goes.
    WaitTableLock();
    timer1_->stop();
    timer2_->stop();
    ShowGameTimes("Game finished at ");
    stats1::RecordLossReported(settings_, flags_.SessionLost, this);
    table_.GameRunning = false;
    table_.GameDealt = false;
    flags_.CheckActive = false;
    flags_.FinishEnabled = false;
    undoBtn1_->hide();
    showBtn1_->hide();
}

void TForm1::GameStats1Click()
{
    if (stats1Window_)
        stats1Window_->ShowStats();
}
