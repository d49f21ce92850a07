// Recording a finished game: the times in the status bar, the counters of
// this run and of all runs, the streak, and the statistics dialog.
#include "game2/form1.h"

#include "platform/clock.h"
#include "platform/message_box.h"
#include "settings/settings_ops.h"
#include "settings/settings_store.h"

#include <QDialog>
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

void TForm1::SaveResultsReported()
{
    try {
        game2::SaveResults(settings_);
    } catch (const game2::SettingsError& error) {
        // The game goes on with the counters kept in memory.
        platform::ShowMessage(QString::fromStdString(error.what()), windowTitle(), MsgIcon::Error, MsgButtons::Ok,
                              this);
    }
}

void TForm1::RecordWin()
{
    timer1_->stop();
    ShowGameTimes("Game won at ");
    ++flags_.SessionWon;
    ++settings_.GamesWon;
    settings_.StreakType = 1;
    ++settings_.StreakWins;
    settings_.StreakLosses = 0;
    SaveResultsReported();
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
    ++flags_.SessionLost;
    ++settings_.GamesLost;
    settings_.StreakType = 2;
    ++settings_.StreakLosses;
    settings_.StreakWins = 0;
    SaveResultsReported();
    table_.GameRunning = false;
    table_.GameDealt = false;
    flags_.CheckActive = false;
    flags_.FinishEnabled = false;
    undoBtn1_->hide();
    showBtn1_->hide();
}

void TForm1::GameStats1Click()
{
    if (!stats1Window_)
        return;
    stats1Window_->move(152, 60);
    stats1Window_->exec();
}
