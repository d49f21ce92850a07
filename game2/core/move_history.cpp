// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/core/move_history.h"

#include <utility>

namespace game2 {

namespace {

// Picks up the card at the move's origin and drops it on its target with
// its count, on `table` as it lies.
MoveOutcome Replay(Table& table, const CardLayout& layout, const HistoryMove& move)
{
    // The origin kind picks the selection: a Pile or None origin becomes Selection::None, which
    // SelectCard refuses, so such a move never replays.
    const Selection kind = move.from.kind == PlaceKind::Column ? Selection::Column
        : move.from.kind == PlaceKind::Room                    ? Selection::Room
                                                               : Selection::None;
    // A None target or a failed pick-up returns the default outcome, NotAllowed, and the table is
    // left as it was.
    if (move.to.kind == PlaceKind::None || !SelectCard(table, kind, move.from.index))
        return {};
    const PlaceDrop drop = JudgeDropOn(table, move.to);
    MoveOutcome outcome;
    // The count is not checked against the verdict here; CarryOutDrop re-judges the drop and
    // returns NotAllowed unless `move.cards` is the judged count, or for an empty Column between 1
    // and the judged count.
    if (drop.kind == PlaceDropKind::Target && drop.verdict.fit == DropFit::Fits)
        outcome = CarryOutDrop(table, layout, drop.target, move.cards);
    // CarryOutDrop leaves the selection to its caller, so a failed move puts the card back to its
    // normal look, and the state is reset after a success too.
    if (outcome.result != MoveResult::Moved)
        Deselect(table);
    table.SelectState = Selection::None;
    return outcome;
}

} // namespace

Place TargetPlace(DropTarget target)
{
    switch (target.kind) {
    case TargetKind::FreeRoom: return RoomPlace(target.index);
    case TargetKind::Pile: return PilePlace(target.index);
    case TargetKind::Column:
    case TargetKind::EmptyColumn: return ColumnPlace(target.index);
    }
    return {};
}

void MoveHistory::Record(const HistoryStep& step)
{
    undone_.clear();
    // Trims the oldest steps so the new one keeps the list at MostSteps: with 10000 steps kept,
    // 10000 - 10000 + 1 = 1 step is erased. A longer list laid by Lay is cut back to the limit in
    // one erase.
    if (done_.size() >= MostSteps)
        done_.erase(done_.begin(), done_.begin() + static_cast<std::ptrdiff_t>(done_.size() - MostSteps + 1));
    done_.push_back(step);
}

std::optional<HistoryStep> MoveHistory::StepBack()
{
    if (done_.empty())
        return std::nullopt;
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    // The moved step is now the last element of undone_, and a copy of it is returned.
    return undone_.back();
}

std::optional<HistoryStep> MoveHistory::StepForward()
{
    if (undone_.empty())
        return std::nullopt;
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    return done_.back();
}

// Moves the last step into undone_, as StepBack does, but lays no position: the one-level undo has
// already restored the table, and the step can still be played forward again.
void MoveHistory::Forget() { StepBack(); }

void MoveHistory::Clear()
{
    done_.clear();
    undone_.clear();
}

// The lists are taken as given, without trimming to MostSteps; Record trims them at the next new
// move.
void MoveHistory::Lay(std::vector<HistoryStep> done, std::vector<HistoryStep> undone)
{
    done_ = std::move(done);
    undone_ = std::move(undone);
}

bool StepBack(Table& table, const CardLayout& layout, MoveHistory& history)
{
    const std::optional<HistoryStep> step = history.StepBack();
    if (!step)
        return false;
    LayPosition(table, layout, step->before);
    // The restored cards are not sent up again at once, as after undo.
    table.AutoTransferHeld = true;
    // The one-level undo copy belongs to the table before this step back, so it is dropped and
    // RestoreUndoCopy refuses until a new card is picked up.
    table.UndoSaved = false;
    return true;
}

std::optional<MoveOutcome> StepForward(Table& table, const CardLayout& layout, MoveHistory& history)
{
    if (!history.CanStepForward())
        return std::nullopt;
    const HistoryStep& step = history.Undone().back();
    // The move is played on a copy, so a failed replay leaves both the table and the history
    // untouched; only a Moved outcome commits the copy and moves the step into done_.
    Table replayed = table;
    LayPosition(replayed, layout, step.before);
    const MoveOutcome outcome = Replay(replayed, layout, step.move);
    if (outcome.result != MoveResult::Moved)
        return std::nullopt;
    table = replayed;
    history.StepForward();
    return outcome;
}

std::string StepFault(const HistoryStep& step, const int (&pileSuits)[PileCount], const CardLayout& layout)
{
    if (std::string fault = PositionFault(step.before, pileSuits); !fault.empty())
        return fault;
    // A fresh table is built from the layout and the Pile suits alone and marked running and
    // dealt, so the move is judged against the stored position and not against the game on screen.
    Table table;
    ClearTable(table, layout);
    SetPileSuits(table, pileSuits);
    LayPosition(table, layout, step.before);
    table.GameRunning = table.GameDealt = true;
    if (Replay(table, layout, step.move).result != MoveResult::Moved)
        return "its move is not one the rules allow there";
    return {};
}

} // namespace game2
