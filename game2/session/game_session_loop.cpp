// SPDX-License-Identifier: GPL-3.0-or-later
// The game loop: one dealt game from its first pass to its end, with the
// automatic transfer, the next-move check and the timers' ticks.
//
// The loop is a chain of passes run from the program's event loop: each
// pass runs its steps in a fixed order after the events before it. A pass
// that moved a card asks for the next one at once; one that moved nothing
// leaves the next to whatever changes the game (a move, a command, a
// timer), so a game that waits for the player costs no processor time.
//
// A pass that sends a card up ends with the card in the air: the table
// view flies it from its own timer, and once it has landed the transfer
// ends and the pass goes on with its next-move check, from the next turn
// of the event loop. The table lock stays held over the flight.
#include "game2/session/game_session.h"

#include "game2/core/auto_transfer.h"
#include "game2/core/moves.h"
#include "game2/session/playing_time.h"
#include "platform/clock.h"

#include <QTimer>

#include <utility>

using platform::MsgIcon;

void GameSession::PlayGame()
{
    // Nobody draws on the table any more when the game starts.
    lock_.WhenFree([this] {
        if (!table_.GameRunning)
            return;
        StartGamePlay();
        playing_ = true;
        passResumes_ = false;
        RequestPass();
    });
}

void GameSession::RequestPass()
{
    if (playing_ && !passTimer_.isActive())
        passTimer_.start(0);
}

bool GameSession::GameGoesOn() const { return table_.GameRunning && flags_.MovesLeft && !game2::IsWon(table_); }

void GameSession::RunLoopPass()
{
    // A card in the air: its landing goes on with the pass.
    if (!playing_ || inPass_ || flight_)
        return;
    // A box or dialog open over the table holds the game where it stands,
    // as the player last saw it; the pass comes once it is closed.
    if (view_.ModalOpen()) {
        passTimer_.start(ModalRecheckInterval);
        return;
    }
    inPass_ = true;
    // The pass whose card has landed goes on where it stopped (even after
    // the last King: the check and the count come before the win); a new
    // pass runs while the game goes on.
    const bool resumes = std::exchange(passResumes_, false);
    if (resumes ? table_.GameRunning : GameGoesOn()) {
        const bool acted = resumes ? FinishGamePass() : RunGamePass();
        if (flight_ || passResumes_) {
            inPass_ = false;
            return;
        }
        if (FollowPass(acted))
            return;
    }
    playing_ = false;
    passDue_ = false;
    inPass_ = false;
    lock_.WhenFree([this] {
        EndGamePlay();
        drawing_.GameSettled();
    });
}

bool GameSession::FollowPass(bool acted)
{
    if (!acted && GameGoesOn() && !lock_.HasWaiters()) {
        // The table stands still: an undo or redo asked for meanwhile is
        // taken, one a pass; then input held during the transfers goes
        // on, and a move it makes has its passes at once.
        if (RunKeptHistoryStep()) {
            acted = true;
        } else {
            drawing_.GameSettled();
            acted = passDue_;
        }
    }
    if (!GameGoesOn() && !lock_.HasWaiters())
        return false;
    inPass_ = false;
    if (acted)
        RequestPass();
    return true;
}

void GameSession::StartGamePlay()
{
    // 2.-3. The clock starts.
    gameStartTime_ = platform::TimeOfDay();
    view_.SetStatusText(StatusPanel::Centre, "Game started at " + platform::LongTimeText(gameStartTime_) + " hrs.");
    timers_.playClock.start();
    // 4. No undo and no automatic transfer before the player's first move;
    // nothing on the Piles yet.
    game2::BeginGame(table_);
    ResumeOrBeginHistory();
    game2::MarkAllChanged(table_);
    flags_.UndoEnabled = false;
    flags_.CheckActive = true;
    flags_.FinishEnabled = true;
    // 5. The transfer details or the next-move panel.
    ApplyPanelChoice();
    // 6. Moves are left until the check finds none.
    flags_.MovesLeft = true;
    flags_.FoundRoomToPile = {};
    flags_.FoundRoomToDeck = {};
    flags_.FoundDeckToPile = {};
    flags_.FoundColumnToColumn = {};
    // 7. The dealt table.
    table_.FullRepaint = true;
    RepaintTable();
    // 8. The cards-left count is shown on the first pass.
    shownCardsLeft_ = 0;
    // 9. The arrow again, and the Undo button.
    view_.ShowArrow();
    view_.ShowButton(GameButton::Undo, true);
    view_.ShowDealNumber(lastDeal_);
    // 10. The side picture.
    if (settings_.ShowPicture)
        drawing_.DrawSidePicture();
}

void GameSession::ApplyPanelChoice()
{
    if (settings_.TransferDetails) {
        panel_.SetDetailsShown(true);
        flags_.ShowMoves = false;
        view_.ShowButton(GameButton::Show, false);
    } else {
        view_.ShowButton(GameButton::Show, true);
        flags_.PanelRedraw = true;
        timers_.panelRefresh.setInterval(2000);
        timers_.panelRefresh.start();
        drawing_.ResetInfoPanel();
    }
    flags_.ShowEnabled = !panel_.DetailsShown();
    flags_.PrefsChanged = false;
}

bool GameSession::RunGamePass()
{
    transferActed_ = false;
    // A handler among the events just run may have ended the game (closing
    // the window, "&Finish game"): nothing more moves on its table.
    if (!table_.GameRunning)
        return false;
    if (flags_.PrefsChanged)
        ApplyPanelChoice();
    if (!table_.AutoTransferHeld && !TransferToPiles())
        return false; // the lock is held elsewhere: this pass runs again once it is free
    if (flight_ || passResumes_)
        return true; // the pass goes on once the card has landed, from the event loop
    return FinishGamePass();
}

bool GameSession::FinishGamePass()
{
    if (flags_.CheckActive)
        CheckNextMoves();
    if (lock_.HasWaiters())
        return false; // the check runs, and this pass again, once the lock is free
    ApplyHistoryCommands();
    view_.ApplyCommandStates();
    if (table_.CardsLeft != shownCardsLeft_) {
        shownCardsLeft_ = table_.CardsLeft;
        view_.SetStatusText(StatusPanel::Left, QString(" Number of Cards left:  %1").arg(table_.CardsLeft));
    }
    if (lock_.Requester() != LockCode::None)
        ReportLockWait();
    passDue_ = transferActed_;
    return transferActed_;
}

void GameSession::EndGamePlay()
{
    // A game ended from outside was recorded there. So was a game dealt and
    // ended again by the events of this game's last pass: its table is not
    // this game's to record.
    if (!table_.GameDealt)
        return;
    if (game2::IsWon(table_)) {
        RecordWin();
        return;
    }
    if (flags_.MovesLeft)
        return;

    // No move left: the panel shows the final count before the game goes.
    if (!flags_.ShowMoves) {
        flags_.ShowMoves = true;
        drawing_.ResetInfoPanel();
        CheckNextMoves();
    }
    view_.ShowBox(" No move left. Game finished.", " Game Control", MsgIcon::Information);
    RecordLoss();
    ClearTableAfterGame();
    view_.ShowStatistics();
}

bool GameSession::TransferToPiles()
{
    HeldTableLock lock(lock_, LockCode::CardTransfer, LockApplies(), [this] { RequestPass(); });
    if (lock.Busy())
        return false;
    const game2::AutoTransferScan scan = game2::ScanForPileTransfer(table_, settings_.TransferDetails);
    transferActed_ = !scan.ranksCleared.empty() || scan.transfer.has_value();
    if (scan.cardHeld)
        return true;

    for (const game2::RankCleared& rank : scan.ranksCleared)
        view_.SetStatusText(StatusPanel::Centre, QString::fromStdString(rank.statusText));
    if (scan.detailsOff) {
        // A Column now reaches into the panel: the details make way.
        panel_.Clear(true);
        panel_.SetDetailsShown(false);
        view_.SetStatusText(StatusPanel::Left, "Transfer Details off by lack of space.");
    }
    if (!scan.transfer)
        return true;

    // The Pile takes the card, the card flies there over its old place, and
    // only then is the old place emptied and the table repainted. The lock
    // stays held while the card is in the air.
    const game2::PileTransfer& move = *scan.transfer;
    game2::LayOnPile(table_, move);
    flight_ = Flight{move, lock.Keep()};
    drawing_.FlyCard(move.card, move.start, move.end, [this] { CardLanded(); });
    return true;
}

void GameSession::CardLanded()
{
    FinishTransfer();
    if (!playing_)
        return;
    passResumes_ = true;
    RequestPass();
}

void GameSession::LandCard()
{
    if (!flight_)
        return;
    drawing_.LandCard();
    CardLanded();
}

void GameSession::FinishTransfer()
{
    const Flight flight = std::move(*flight_);
    flight_.reset();
    if (settings_.TransferInfo)
        view_.SetStatusText(StatusPanel::Right, QString::fromStdString(flight.move.statusText));
    game2::ClearTransferOrigin(table_, flight.move);
    RepaintTable();
    flags_.PanelRedraw = true;
    if (flight.holdsLock)
        lock_.Release();
}

void GameSession::CheckNextMoves()
{
    HeldTableLock lock(lock_, LockCode::NextMoveCheck, LockApplies(), [this] {
        CheckNextMoves();
        RequestPass();
    });
    if (lock.Busy())
        return;
    const game2::NextMoveCheck check = game2::ScanNextMoves(table_);
    // While the player holds a card everything stays as the last check left it.
    if (check.cardHeld)
        return;

    flags_.FoundRoomToPile = check[game2::MoveCategory::RoomToPile].found;
    flags_.FoundRoomToDeck = check[game2::MoveCategory::RoomToDeck].found;
    flags_.FoundDeckToPile = check[game2::MoveCategory::DeckToPile].found;
    flags_.FoundColumnToColumn = check[game2::MoveCategory::ColumnToColumn].found;

    bool drawn = false;
    if (flags_.ShowMoves) {
        if (flags_.PanelRedraw) {
            panel_.DrawMovesFrame();
            flags_.PanelRedraw = false;
            drawn = true;
        }
        drawn = panel_.DrawMoves(check) || drawn;
    }

    if (check.gameOver) {
        flags_.MovesLeft = false;
        flags_.CheckActive = false;
        flags_.UndoEnabled = false;
        flags_.FinishEnabled = false;
        view_.ApplyCommandStates();
    }

    // A panel that shows the same as before needs no copy to the window.
    if (drawn)
        panel_.Show();
}

void GameSession::ReportLockWait()
{
    const QString text = lock_.TakeWaitReport();
    if (!text.isEmpty())
        view_.ShowBox(text, "Canvas Lock TimeOut", MsgIcon::Information);
}

void GameSession::PlayClockTick()
{
    timers_.playClock.stop();
    if (!table_.GameRunning || !settings_.TimeDisplay)
        return;
    playingTime_ = PlayingTimeBetween(gameStartTime_, platform::TimeOfDay());
    view_.SetStatusText(StatusPanel::Right, "Playing Time: mins " + FormatPlayingTime(playingTime_) + " secs");
    timers_.playClock.start();
}

void GameSession::PanelRefreshTick()
{
    timers_.panelRefresh.stop();
    if (!table_.GameRunning || !flags_.CheckActive)
        return;
    if (flags_.ShowMoves && table_.SelectState == game2::Selection::None)
        flags_.PanelRedraw = true;
    timers_.panelRefresh.start();
    RequestPass();
}
