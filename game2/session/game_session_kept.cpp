// SPDX-License-Identifier: GPL-3.0-or-later
// "&Keep Game on Exit": the game in play kept in its file when the window
// closes, and taken up again at the next start, where it was left.
#include "game2/session/game_session.h"

#include "game2/session/kept_game_file.h"
#include "game2/session/playing_time.h"
#include "platform/application.h"
#include "platform/clock.h"

#include <algorithm>
#include <cmath>

using platform::MsgIcon;

namespace {

constexpr double SecondsPerDay = 24.0 * 60 * 60;

} // namespace

std::optional<game2::KeptGame> GameSession::GameToKeep() const
{
    if (!table_.GameRunning || !lastDeal_)
        return std::nullopt;
    game2::KeptGame game;
    game.deal = *lastDeal_;
    game.playingSeconds = std::max(0.0, -PlayingTimeBetween(gameStartTime_, platform::TimeOfDay()) * SecondsPerDay);
    std::copy(std::begin(table_.PileSuit), std::end(table_.PileSuit), std::begin(game.pileSuits));
    game.deepestSlot = std::clamp(table_.DeepestSlot, 0, game2::ColumnSlots - 1);
    game.table = game2::PositionOf(table_);
    game.movesMade = movesMade_;
    if (settings_.UndoAll) {
        game.undo = undoHistory_.Done();
        game.redo = undoHistory_.Undone();
    }
    return game;
}

bool GameSession::KeepGameForNextStart()
{
    const std::optional<game2::KeptGame> game = GameToKeep();
    if (!game)
        return false;
    // Nothing is kept that the next start would refuse.
    const std::string fault = game2::PositionFault(game->table, game->pileSuits);
    const std::optional<QString> error = fault.empty()
        ? WriteKeptGameFile(KeptGameFilePath(), *game)
        : std::optional<QString>("its table is not whole (" + QString::fromStdString(fault) + ")");
    if (!error)
        return true;
    view_.ShowBox(QString("The game could not be kept for the next start: %1.").arg(*error), platform::ApplicationTitle,
                  MsgIcon::Error);
    return false;
}

void GameSession::ResumeKeptGame(const QString& path)
{
    if (table_.GameDealt || help_.Seeking())
        return;
    const KeptGameTaken taken = TakeKeptGameFile(path, layout_);
    if (!taken.message.isEmpty())
        view_.ShowBox(taken.message, platform::ApplicationTitle, taken.game ? MsgIcon::Information : MsgIcon::Error);
    if (taken.game)
        ResumeGame(*taken.game);
}

void GameSession::ResumeGame(const game2::KeptGame& game)
{
    if (table_.GameDealt)
        return;
    help_.ForgetHint();
    game2::ClearTable(table_, layout_);
    game2::SetPileSuits(table_, game.pileSuits);
    lastDeal_ = game.deal;
    movesMade_ = game.movesMade;
    game2::LayPosition(table_, layout_, game.table);
    table_.DeepestSlot = game.deepestSlot;
    table_.GameDealt = true;
    table_.GameRunning = true;
    resumed_ = game;
    PlayGame();
}

void GameSession::ResumeOrBeginHistory()
{
    historySteps_.clear();
    if (!resumed_) {
        undoHistory_.Clear();
        return;
    }
    game2::LayPosition(table_, layout_, resumed_->table);
    table_.DeepestSlot = resumed_->deepestSlot;
    undoHistory_.Lay(resumed_->undo, resumed_->redo);
    // The clock goes on from the time played so far: the game started that
    // long ago (on the day before, past midnight).
    double start = platform::TimeOfDay() - resumed_->playingSeconds / SecondsPerDay;
    start -= std::floor(start);
    gameStartTime_ = start;
    view_.SetStatusText(StatusPanel::Centre, "Game started at " + platform::LongTimeText(gameStartTime_) + " hrs.");
    resumed_.reset();
}
