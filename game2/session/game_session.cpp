// SPDX-License-Identifier: GPL-3.0-or-later
// The session's game from its deal to its end: "&New game", the end-game
// button, "&Finish game", the quit question, and the recording of a win or
// a loss.
#include "game2/session/game_session.h"

#include "Stats1/results.h"
#include "game2/core/deal.h"
#include "game2/session/playing_time.h"
#include "platform/clock.h"
#include "settings/settings_ops.h"

#include <QCoreApplication>
#include <QDateTime>

#include <exception>

#include <QTimer>

using platform::MsgIcon;

GameSession::GameSession(GameView& view, TableDrawing& drawing, game2::SettingsFields& settings,
                         const game2::CardLayout& layout, Timers timers)
    : view_(view), drawing_(drawing), settings_(settings), layout_(layout), timers_(timers),
      lock_(timers.lockTimeout,
            {[this](const QString& text) { view_.SetStatusText(StatusPanel::Left, text); },
             [this](const QString& text, const QString& caption) {
                 view_.ShowBox(text, caption, MsgIcon::Information);
             }}),
      panel_(table_, drawing.PanelPicture()), feedback_(table_, settings, view),
      help_(view, drawing, layout, [this] { return table_.GameRunning; })
{
    passTimer_.setSingleShot(true);
    connect(&passTimer_, &QTimer::timeout, this, &GameSession::RunLoopPass);
}

void GameSession::Reset()
{
    table_.GameDealt = false;
    table_.GameRunning = false;
    flags_.PrefsChanged = false;
    flags_.CheckActive = false;
    flags_.ShowMoves = false;
    flags_.ShowEnabled = false;
    flags_.FinishEnabled = false;
    panel_.SetDetailsShown(false);
    panel_.SetInfoShown(false);
    game2::ClearTable(table_, layout_);
    flags_.SessionWon = 0;
    flags_.SessionLost = 0;
    game2::SetPileSuits(table_, settings_.PileSuit);
}

bool GameSession::RefuseWhileDealt()
{
    if (help_.Seeking())
        return true;
    if (!table_.GameDealt)
        return false;
    view_.ShowBox("Current game not finished yet.", " New Game Selection", MsgIcon::Information);
    return true;
}

void GameSession::NewGame()
{
    LandCard();
    // 1. One game at a time.
    if (RefuseWhileDealt())
        return;
    // 2. The hourglass until the dealt table is shown.
    view_.ShowHourglass();
    // 6. The deal's number is the clock's seconds, or with "Winnable deals
    // only" the first number from there on whose deal can be won.
    const auto seconds = static_cast<std::uint32_t>(platform::CalendarSeconds());
    if (settings_.WinnableOnly) {
        help_.SeekWinnableDeal(seconds, settings_.PileSuit, [this](std::uint32_t number) { Deal(number); });
        return;
    }
    Deal(seconds);
}

void GameSession::SelectDeal(const std::function<std::optional<std::uint32_t>()>& askNumber)
{
    LandCard();
    if (RefuseWhileDealt())
        return;
    if (const std::optional<std::uint32_t> number = askNumber())
        DealNumber(*number);
}

void GameSession::DealNumber(std::uint32_t number)
{
    LandCard();
    if (RefuseWhileDealt())
        return;
    view_.ShowHourglass();
    Deal(number);
}

void GameSession::ReplayDeal()
{
    if (lastDeal_)
        EndGameAndDeal(*lastDeal_, "End the current game and deal it again ?");
}

void GameSession::PlayDealAgain(std::uint32_t number) { EndGameAndDeal(number, "End the current game ?"); }

void GameSession::EndGameAndDeal(std::uint32_t number, const QString& question)
{
    LandCard();
    if (table_.GameRunning || table_.GameDealt) {
        if (!view_.Ask(question, " Game Control"))
            return;
        RecordLoss();
        ClearTableAfterGame();
    }
    DealNumber(number);
}

void GameSession::Deal(std::uint32_t number)
{
    // 3.-5. A fresh table. The Piles take their suits from the order in the
    // settings here and only here: an order changed during a game waits for
    // the next deal, since the running game's Aces may already lie on the
    // Piles of the old order.
    table_.DeepestSlot = 0;
    resumed_.reset();
    help_.ForgetHint();
    game2::ClearTable(table_, layout_);
    game2::SetPileSuits(table_, settings_.PileSuit);
    // 6.-8. Shuffle with the deal's number and deal.
    game2::RandomSeed(table_, number);
    lastDeal_ = number;
    movesMade_ = 0;
    table_.GameDealt = game2::ShuffleCards(table_);
    if (table_.GameDealt)
        game2::DealCards(table_, layout_);
    // 9. Play it.
    if (table_.GameRunning)
        PlayGame();
}

void GameSession::EndGameByButton()
{
    LandCard();
    // A game in play ends only on Yes, and then counts as lost.
    const bool inPlay = table_.GameRunning || table_.GameDealt;
    if (inPlay && !view_.Ask("End the current game ?", " Game Control"))
        return;
    EndGameWhenLockFree(inPlay);
}

void GameSession::FinishGame()
{
    LandCard();
    if (!table_.GameRunning && !table_.GameDealt)
        return;
    if (!view_.Ask("End the current game ?", " Game Control"))
        return;
    EndGameWhenLockFree(true);
}

void GameSession::EndGameWhenLockFree(bool recordLoss)
{
    // Nothing may be drawing on the table while the game goes.
    lock_.WhenFree([this, recordLoss] {
        if (recordLoss && (table_.GameRunning || table_.GameDealt))
            RecordLoss();
        ClearTableAfterGame();
        RequestPass();
    });
}

bool GameSession::ConfirmQuit()
{
    LandCard();
    if (!table_.GameRunning)
        return true;
    if (settings_.KeepGame && KeepGameForNextStart())
        return true;
    if (!view_.Ask("Quit game and exit ?", " Closing Event"))
        return false;
    RecordLoss();
    return true;
}

void GameSession::StopForExit()
{
    LandCard();
    // A winnable deal still looked for is not dealt any more.
    help_.Cancel();
    timers_.playClock.stop();
    table_.GameRunning = false;
    RequestPass();
}

void GameSession::ClearTableAfterGame()
{
    table_.PaintSuspended = false;
    // A card still held (the game given up from the keyboard) goes with the
    // table, and so do the mouse capture and the drag feedback of its
    // selection.
    drawing_.SelectionEnded();
    game2::ClearTable(table_, layout_);
    drawing_.ResetInfoPanel();
    table_.FullRepaint = true;
    RepaintTable();
}

void GameSession::ShowGameTimes(const char* endedAt)
{
    const double gameEndTime = platform::TimeOfDay();
    playingTime_ = PlayingTimeBetween(gameStartTime_, gameEndTime);
    view_.SetStatusText(StatusPanel::Left, "Game started at " + platform::LongTimeText(gameStartTime_) + " hrs.");
    view_.SetStatusText(StatusPanel::Centre, endedAt + platform::LongTimeText(gameEndTime) + " hrs.");
    view_.SetStatusText(StatusPanel::Right, "Playing Time: mins " + FormatPlayingTime(playingTime_) + " secs");
}

void GameSession::RecordWin()
{
    help_.Cancel();
    timers_.playClock.stop();
    ShowGameTimes("Game won at ");
    RecordResult(true);
    EndRecordedGame(true);
    view_.ShowBox("Congratulations, you won!", " Game Result", MsgIcon::Information);
    ClearTableAfterGame();
    view_.ShowStatistics();
    RequestPass();
}

void GameSession::RecordResult(bool won)
{
    int& count = won ? flags_.SessionWon : flags_.SessionLost;
    count = stats1::OneMore(count);
    // Counted on the counters as the settings file holds them now, which
    // another copy of the game may have changed. A failed write is told to
    // the player in the store's own words; the game goes on with the
    // counters kept in memory.
    try {
        game2::RecordResults(settings_, won ? stats1::AddWin : stats1::AddLoss);
    } catch (const std::exception& error) {
        view_.ShowBox(QString::fromStdString(error.what()), QCoreApplication::applicationName(), MsgIcon::Error);
    }
    // And a line in the history of finished games.
    const stats1::FinishedGame game{QDateTime::fromSecsSinceEpoch(platform::CalendarSeconds()), lastDeal_.value_or(0),
                                    won, PlayingSeconds(playingTime_), movesMade_};
    if (const std::optional<QString> failure = history_.Record(game))
        view_.ShowBox(*failure, QCoreApplication::applicationName(), MsgIcon::Error);
}

void GameSession::EndRecordedGame(bool resetPanel)
{
    table_.GameRunning = false;
    table_.GameDealt = false;
    flags_.CheckActive = false;
    flags_.FinishEnabled = false;
    historySteps_.clear();
    ApplyHistoryCommands();
    if (resetPanel)
        drawing_.ResetInfoPanel();
    view_.ShowButton(GameButton::Undo, false);
    view_.ShowButton(GameButton::Show, false);
    view_.ShowDealNumber(std::nullopt);
}

void GameSession::ClearSessionCounts()
{
    flags_.SessionWon = 0;
    flags_.SessionLost = 0;
}

void GameSession::RecordLoss()
{
    // A hint still looked for is of no use.
    help_.Cancel();
    timers_.playClock.stop();
    timers_.panelRefresh.stop();
    ShowGameTimes("Game finished at ");
    RecordResult(false);
    EndRecordedGame(false);
    RequestPass();
}

void GameSession::MarkAllForRepaint()
{
    table_.FullRepaint = true;
    for (bool& changed : table_.ColumnChanged)
        changed = true;
    // A new panel image is blank: the next-move panel is framed again.
    flags_.PanelRedraw = true;
    RequestPass();
}

void GameSession::RepaintTable()
{
    if (!table_.PaintSuspended && drawing_.HasSurface() && table_.CardsLeft > 0)
        panel_.Clear(false);
    drawing_.PaintTable();
}

void GameSession::RepaintDone(bool suspended)
{
    if (!suspended) {
        table_.RoomsChanged = false;
        table_.PilesChanged = false;
        for (bool& changed : table_.ColumnChanged)
            changed = false;
    }
    table_.FullRepaint = false;
}
