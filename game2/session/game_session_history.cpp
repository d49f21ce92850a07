// SPDX-License-Identifier: GPL-3.0-or-later
// "Undo &All the Way" and "&Redo Move": the session's steps through the
// game's history (move_history.h).
//
// A step is taken while the table stands still. One asked for while the
// game still sends cards up after the last move waits, with those asked
// for after it, and they are taken in order as the game loop finds the
// table still again, so a quick run of Undo and Redo keys is never lost
// and never acts on a card in the air.
#include "game2/session/game_session.h"

#include <algorithm>

using game2::Selection;

void GameSession::Redo()
{
    if (!settings_.UndoAll || table_.SelectState != Selection::None)
        return;
    AskHistoryStep(true);
}

void GameSession::AskHistoryStep(bool forward)
{
    if (!table_.GameRunning)
        return;
    if (MovesPending() || inPass_ || !historySteps_.empty()) {
        historySteps_.push_back(forward);
        RequestPass();
        return;
    }
    StepHistory(forward);
}

bool GameSession::RunKeptHistoryStep()
{
    while (!historySteps_.empty()) {
        const bool forward = historySteps_.front();
        historySteps_.pop_front();
        if (StepHistory(forward))
            return true;
    }
    return false;
}

bool GameSession::StepHistory(bool forward)
{
    if (!table_.GameRunning || !flags_.MovesLeft || table_.SelectState != Selection::None)
        return false;
    if (forward) {
        // The move again, reported as it was; its automatic transfers are due.
        const std::optional<game2::MoveOutcome> outcome = game2::StepForward(table_, layout_, undoHistory_);
        if (!outcome)
            return false;
        if (settings_.TransferInfo)
            view_.SetStatusText(ReportPanel(outcome->kind), QString::fromStdString(outcome->statusText));
        passDue_ = true;
        ++movesMade_;
    } else if (game2::StepBack(table_, layout_, undoHistory_)) {
        // The move taken back no longer counts, as after the one-level undo.
        movesMade_ = std::max(0, movesMade_ - 1);
    } else {
        return false;
    }
    // A hint looked for on the table before is of no use now.
    help_.Cancel();
    panel_.Clear(false);
    flags_.PanelRedraw = true;
    ApplyHistoryCommands();
    // The whole table was laid anew, and is drawn anew; the repaint tells a
    // screen reader the places that changed, as after a move.
    table_.FullRepaint = true;
    RepaintTable();
    RequestPass();
    return true;
}

void GameSession::ApplyHistoryCommands()
{
    const bool canStep = table_.GameRunning && flags_.MovesLeft && table_.SelectState == Selection::None;
    if (settings_.UndoAll)
        flags_.UndoEnabled = canStep && undoHistory_.CanStepBack();
    flags_.RedoEnabled = settings_.UndoAll && canStep && undoHistory_.CanStepForward();
}

void GameSession::UndoAllChanged()
{
    historySteps_.clear();
    // Without the history, undo comes back with the next move.
    if (!settings_.UndoAll)
        flags_.UndoEnabled = false;
    ApplyHistoryCommands();
    view_.ApplyCommandStates();
    RequestPass();
}
