// SPDX-License-Identifier: GPL-3.0-or-later
// One game session: the table, the game's flags and every step of a game,
// from the deal through the game loop's passes (automatic transfer, the
// next-move check, the commands' states, the cards-left count) to the
// recorded win or loss, and the player's moves and undo.
//
// Every move, whatever asks for it, is "pick up at a place, drop on a
// place" (PickUp, Drop): the core judges and carries it out, the session
// reports it. The session draws through the table view's TableDrawing and
// tells the player through the main window's GameView; it owns the table
// lock and the information panel, whose pictures the table view draws.
// The hint and the winnable deal's search are SolverHelp's.
#pragma once

#include "Stats1/history_recorder.h"
#include "game2/core/auto_transfer.h"
#include "game2/core/kept_game.h"
#include "game2/core/move_history.h"
#include "game2/core/moves.h"
#include "game2/core/next_moves.h"
#include "game2/core/place.h"
#include "game2/core/settings_fields.h"
#include "game2/core/table.h"
#include "game2/session/drag_feedback.h"
#include "game2/session/game_view.h"
#include "game2/session/info_panel.h"
#include "game2/session/solver_help.h"
#include "game2/session/table_lock.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

// Flags the session's steps share with each other and with the handlers of
// the main window and the table view.
struct GameFlags {
    bool PrefsChanged = false;
    bool CheckActive = false;
    bool ShowMoves = false;
    bool MovesLeft = false;
    bool PanelRedraw = false;
    // Command flags copied to the menu items and buttons.
    bool UndoEnabled = false;
    bool RedoEnabled = false; // only with "Undo &All the Way"
    bool ShowEnabled = false;
    bool FinishEnabled = false;
    int SessionWon = 0;
    int SessionLost = 0;
    // The last move found in each kind by the next-move check.
    game2::FoundMove FoundRoomToPile;
    game2::FoundMove FoundRoomToDeck;
    game2::FoundMove FoundDeckToPile;
    game2::FoundMove FoundColumnToColumn;
};

class GameSession : public QObject {
    Q_OBJECT

public:
    // The main window's timers the session runs: the playing time, the refresh
    // of the next-move panel and the table lock's time-out.
    struct Timers {
        QTimer& playClock;
        QTimer& panelRefresh;
        QTimer& lockTimeout;
    };

    GameSession(GameView& view, TableDrawing& drawing, game2::SettingsFields& settings, const game2::CardLayout& layout,
                Timers timers);

    // ---- what the session holds, to read ----
    const game2::Table& Table() const { return table_; }
    const GameFlags& Flags() const { return flags_; }
    const InfoPanel& Panel() const { return panel_; }
    const TableLock& Lock() const { return lock_; }
    int ShownCardsLeft() const { return shownCardsLeft_; }
    double GameStartTime() const { return gameStartTime_; }
    double PlayingTime() const { return playingTime_; }
    // The panel and the lock, for the table view that draws the one and
    // whose handlers take the other.
    InfoPanel& Panel() { return panel_; }
    TableLock& Lock() { return lock_; }
    // The games won and lost in this run, for the statistics dialog, whose
    // Delete sets them back to 0.
    int SessionWon() const { return flags_.SessionWon; }
    int SessionLost() const { return flags_.SessionLost; }
    void ClearSessionCounts();

    // ---- a game from deal to end ----
    // No game, an empty table, no games in this run yet.
    void Reset();
    // "&New game": deals with the clock's seconds and starts the game loop;
    // refused while a game is dealt.
    void NewGame();
    // "Select &Deal...": refused as "&New game" is while a game is dealt;
    // otherwise `askNumber` asks for the number (nothing when the player
    // cancels), which is dealt and played as "&New game" does.
    void SelectDeal(const std::function<std::optional<std::uint32_t>()>& askNumber);
    // Deals `number` and plays it, as "&New game" does with the clock's
    // seconds; refused in the same way while a game is dealt.
    void DealNumber(std::uint32_t number);
    // "&Replay Deal": during a game, asked first; Yes counts the game as
    // lost and deals its number again. Without a game, the last number
    // dealt again. Nothing before the first deal of a run.
    void ReplayDeal();
    // "&Play Again" in the statistics' history: deals `number`. During a
    // game, asked first; Yes counts the game as lost.
    void PlayDealAgain(std::uint32_t number);
    // The number of the last deal of this run, once there is one.
    std::optional<std::uint32_t> LastDeal() const { return lastDeal_; }
    // The player's moves in this game, less those taken back by undo; the
    // automatic transfers are not counted.
    int MovesMade() const { return movesMade_; }
    // The square button: ends a game in play on Yes (a loss) and clears the table.
    void EndGameByButton();
    // "&Finish game": the same for a dealt game, asked first.
    void FinishGame();
    // "Quit game and exit ?" while a game runs; Yes records the loss. False
    // keeps the window open. With "&Keep Game on Exit" the game is kept
    // instead, with no question and nothing recorded (the question comes
    // only when it could not be kept).
    bool ConfirmQuit();
    // The window is closing: the clock stops and the game with it.
    void StopForExit();
    // Starts the game loop on a dealt game: its passes run from the event
    // loop until the game is won, lost or ended from outside.
    void PlayGame();
    // The game loop runs its passes (from the start of a game's play to its
    // end, its box and statistics included).
    bool Playing() const { return playing_; }
    // Something changed that the game loop looks at: a pass is due.
    void RequestPass();
    // A pass of the game loop is due or running, or a card of its transfer
    // is in the air: the game does not yet wait for the player.
    bool PassPending() const { return passTimer_.isActive() || inPass_ || flight_.has_value(); }
    // One pass of the game loop. True when the pass moved a card or
    // announced a rank, so that the next pass is due at once. A pass whose
    // card flies ends with its flight in the air and goes on once the card
    // has landed.
    bool RunGamePass();
    // The automatic transfer's step; false when the table lock is held
    // elsewhere and the step waits for it. A card sent up flies from the
    // event loop, and the step ends when it has landed, the lock held
    // until then.
    bool TransferToPiles();
    // A card sent up by the automatic transfer is in the air.
    bool CardInAir() const { return flight_.has_value(); }
    void CheckNextMoves();
    void ToggleShowMoves();
    // "&Undo Move": the last move taken back; with "Undo &All the Way" one
    // move after another down to the deal.
    void Undo();
    // "&Redo Move" (only with "Undo &All the Way"): the move taken back last
    // is played again, its automatic transfers following.
    void Redo();
    // "Undo &All the Way" was ticked or cleared.
    void UndoAllChanged();
    // The moves of this game as far back as the deal, for undo and redo.
    const game2::MoveHistory& UndoHistory() const { return undoHistory_; }

    // ---- a game kept over a restart ----
    // The game in play as it would be kept now; nothing without one.
    std::optional<game2::KeptGame> GameToKeep() const;
    // Takes up the game kept in the file at `path` (told in a box when it is
    // refused); nothing while a game is dealt.
    void ResumeKeptGame(const QString& path);
    // Plays `game` on where it was kept: its table, deal number, playing
    // time and history.
    void ResumeGame(const game2::KeptGame& game);
    // "&Hint": asks the solver from the table as it lies and shows the first
    // move of a winning line (the card and its target flash, status panel 2
    // names them), or says there is none or no answer in time. It changes
    // nothing in the game.
    void Hint();
    // "Winnable deals only" is still looking for the deal to play.
    bool SeekingDeal() const { return help_.Seeking(); }
    // The game still has moves of its own to make after the player's last
    // move (automatic transfers, each with its flight): input on the table
    // waits until they are made and shown.
    bool MovesPending() const
    {
        return playing_ && table_.GameRunning && (passDue_ || flight_) && !table_.AutoTransferHeld;
    }
    // A hint's search still running (for tests and the benchmark).
    bool HintRunning() const { return help_.Running(); }
    void RecordWin();
    void RecordLoss();

    // ---- a move, from any input ----
    // Finds the place meant once the table lock is held: a wait for the lock
    // runs other handlers, which may change the table.
    using PlaceFinder = std::function<game2::Place(const game2::Table& table)>;
    // Picks up the card at the place (a Column's last card, an occupied
    // Room) under the lock of a mouse press.
    void PickUp(const PlaceFinder& find);
    void PickUp(game2::Place place)
    {
        PickUp([place](const game2::Table&) { return place; });
    }
    // Drops the card held on the place under the lock of a mouse release:
    // the move, its refusal, its question, or nothing. A second drop on the
    // card's own place puts it back.
    void Drop(const PlaceFinder& find);
    void Drop(game2::Place place)
    {
        Drop([place](const game2::Table&) { return place; });
    }
    // Puts the card held back where it was, as a second click on it does.
    void PutBack();
    // What a drop on `place` would do, for the drag feedback: the status
    // texts now, the pointer to show.
    DropPreview Preview(game2::Place place);
    // A press or release of another button takes the lock and gives it back.
    void TouchLock(LockCode code);

    // ---- the timers ----
    void PlayClockTick();
    void PanelRefreshTick();
    void LockTimeoutTick() { lock_.TimedOut(); }
    void ReportLockWait();

    // ---- what the table view, the window and the preferences tell the session ----
    // Everything is to be drawn again; the panel shows its findings anew.
    void MarkAllForRepaint();
    // The table view drew what the repaint marks asked for.
    void RepaintDone(bool suspended);
    // A card flight holds ordinary paints off the window.
    void SuspendPaint(bool suspended) { table_.PaintSuspended = suspended; }
    void SetPrefsChanged()
    {
        flags_.PrefsChanged = true;
        RequestPass();
    }
    // The next-move panel was emptied: it is framed again on the next check.
    void SetPanelRedraw()
    {
        flags_.PanelRedraw = true;
        RequestPass();
    }
    void ResetDeepestSlot() { table_.DeepestSlot = 0; }

    // Puts `table` and `flags` in play as they stand: for tests and
    // benchmarks that start from a given position instead of a deal.
    void LayTable(const game2::Table& table)
    {
        table_ = table;
        RequestPass();
    }
    void LayFlags(const GameFlags& flags)
    {
        flags_ = flags;
        RequestPass();
    }

private:
    // While a box or dialog is open the pass looks again this often.
    static constexpr int ModalRecheckInterval = 50;

    // A card sent up, from the Pile taking it until it has landed there.
    struct Flight {
        game2::PileTransfer move;
        bool holdsLock = false; // the transfer took the table lock, and keeps it over the flight
    };

    // The game loop's pass, from its timer.
    void RunLoopPass();
    // The pass after the automatic transfer: the next-move check, the
    // commands' states, the cards-left count and the lock's report.
    bool FinishGamePass();
    // After a pass that `acted`: the next pass asked for, or, once the table
    // stands still, an undo or redo asked for meanwhile taken or input held
    // during the transfers let go. False when the game has ended and the
    // loop is to stop.
    bool FollowPass(bool acted);
    // The card in the air has landed: the transfer ends, and its pass goes
    // on from the event loop.
    void CardLanded();
    // A card in the air lands at once and its transfer ends; its pass goes
    // on from the event loop. Every command that looks at or changes the
    // table starts with this, so that none meets a card between its Pile
    // and its old place.
    void LandCard();
    // The transfer's last steps once its card has landed: the status text,
    // the old place emptied, the repaint, and the table lock given back.
    void FinishTransfer();
    bool GameGoesOn() const;
    bool LockApplies() const { return table_.GameRunning && drawing_.HasSurface(); }
    void StartGamePlay();
    void EndGamePlay();
    void ApplyPanelChoice();
    void ClearTableAfterGame();
    // The table drawn from its repaint marks and shown. While cards are left
    // to play the program's own repaint clears the transfer details.
    void RepaintTable();
    // One more game won or lost, in this run and in the settings file.
    void RecordResult(bool won);
    // The recorded game is over: no game dealt, its commands and buttons
    // gone (the panel emptied too after a win).
    void EndRecordedGame(bool resetPanel);
    // Once nobody draws on the table: the loss counted (when `recordLoss`
    // and the game still runs) and the table cleared.
    void EndGameWhenLockFree(bool recordLoss);
    // "&New game"'s refusal while a game is dealt; true when it refused.
    // While a winnable deal is being looked for it refuses without a word.
    bool RefuseWhileDealt();
    // During a game, asks `question`; Yes counts the game as lost and
    // deals `number`. Without a game, deals it at once.
    void EndGameAndDeal(std::uint32_t number, const QString& question);
    // Deals `number` on a fresh table and plays it to its end.
    void Deal(std::uint32_t number);
    void ShowGameTimes(const char* endedAt);
    void CarryOut(HeldTableLock& lock, game2::DropTarget target, int cards);
    void FinishSelection(HeldTableLock& lock, bool moved);
    // The status panel a move report goes to: moves into a free Room in the
    // centre panel, all others in the right-hand one.
    static StatusPanel ReportPanel(game2::MoveKind kind);
    // ---- the history (game_session_history.cpp) ----
    // One step back or forward now, the table redrawn and the game's own
    // moves due; false when there was none.
    bool StepHistory(bool forward);
    // Takes the step now while the table stands still, or keeps it for when
    // the game's own moves after the last one are made.
    void AskHistoryStep(bool forward);
    // The first step kept, taken; false when none was kept.
    bool RunKeptHistoryStep();
    // The commands' states of the history after a pass.
    void ApplyHistoryCommands();
    // Keeps the game in its file; false (told in a box) when it could not.
    bool KeepGameForNextStart();
    // At the start of play: a kept game is laid where it was left, with its
    // history and its time so far; a dealt one begins an empty history.
    void ResumeOrBeginHistory();

    GameView& view_;
    TableDrawing& drawing_;
    game2::SettingsFields& settings_;
    const game2::CardLayout& layout_;
    Timers timers_;
    game2::Table table_;
    GameFlags flags_;
    TableLock lock_;
    InfoPanel panel_;
    DragFeedback feedback_;

    std::optional<std::uint32_t> lastDeal_; // the last number dealt in this run
    SolverHelp help_;                       // the hint and the winnable deal's search
    int releaseCount_ = 0;                  // releases since the card was picked up
    int shownCardsLeft_ = 0;                // the count the status bar shows
    int movesMade_ = 0;                     // the player's moves in this game
    stats1::HistoryRecorder history_;       // each finished game into the history file
    double gameStartTime_ = 0.0;
    double playingTime_ = 0.0;
    // The last automatic transfer moved a card or announced a rank.
    bool transferActed_ = false;
    // A pass of the game loop is due: the player moved, or the last pass
    // moved a card, since the last pass that moved nothing.
    bool passDue_ = false;
    bool playing_ = false; // the game loop runs its passes
    bool inPass_ = false;  // a pass runs (its boxes run the event loop)
    // A card landed: the next pass goes on with the rest of the pass it
    // flew in instead of starting a new one.
    bool passResumes_ = false;
    std::optional<Flight> flight_; // the card in the air
    QTimer passTimer_;             // the next pass of the game loop
    game2::MoveHistory undoHistory_;
    // Undo and redo steps asked for while the game still made its own moves
    // (true: redo), taken in order once the table stands still.
    std::deque<bool> historySteps_;
    // The kept game taken up, laid when its play starts.
    std::optional<game2::KeptGame> resumed_;
};
