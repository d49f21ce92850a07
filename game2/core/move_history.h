// SPDX-License-Identifier: GPL-3.0-or-later
// The game's moves as far back as the deal, for "Undo &All the Way": each
// player's move with the position it was made from. Taking a step back
// lays that position again, so the automatic transfers that followed the
// move go back with it; taking it forward plays the move again, and the
// automatic transfers follow it as they did the first time.
//
// The history keeps the steps it took back until a new move clears them.
#pragma once

#include "game2/core/moves.h"
#include "game2/core/place.h"
#include "game2/core/table_position.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace game2 {

// A player's move: the card picked up at `from` (a Column or a Room), and
// `cards` cards dropped on `to` (a Column, a Room or a Pile by number).
struct HistoryMove {
    Place from;
    Place to;
    int cards = 1;
    bool operator==(const HistoryMove&) const = default;
};

struct HistoryStep {
    TablePosition before; // the table the move was made on
    HistoryMove move;
    bool operator==(const HistoryStep&) const = default;
};

// The place a drop target names.
Place TargetPlace(DropTarget target);

class MoveHistory {
public:
    // The most moves kept: a longer game forgets its first moves, so a game
    // played on for ever does not fill the memory.
    static constexpr std::size_t MostSteps = 10000;

    // A new move: the steps taken back are gone.
    void Record(const HistoryStep& step);
    // The last move, now taken back (and ready to be played again).
    std::optional<HistoryStep> StepBack();
    // The move taken back last, now played again.
    std::optional<HistoryStep> StepForward();
    // The last move was taken back without the history (the one-level undo).
    void Forget();
    void Clear();

    bool CanStepBack() const { return !done_.empty(); }
    bool CanStepForward() const { return !undone_.empty(); }
    // The moves made, the first first; the moves taken back, the next to be
    // played again last.
    const std::vector<HistoryStep>& Done() const { return done_; }
    const std::vector<HistoryStep>& Undone() const { return undone_; }
    // Both lists at once, as a kept game brings them (at most MostSteps moves
    // in all).
    void Lay(std::vector<HistoryStep> done, std::vector<HistoryStep> undone);

private:
    std::vector<HistoryStep> done_;
    std::vector<HistoryStep> undone_;
};

// Lays the position before the last move on `table`, with the automatic
// transfer held so the restored cards are not sent up again at once. False
// (nothing changes) when there is no move to take back.
bool StepBack(Table& table, const CardLayout& layout, MoveHistory& history);

// Plays the move taken back last again, from the position it was made on;
// the outcome reports it as the move was reported. Nothing when there is
// no move to play again, or the move does not fit (the history is then
// left as it was).
std::optional<MoveOutcome> StepForward(Table& table, const CardLayout& layout, MoveHistory& history);

// What is wrong with `step` read from outside: its position, or its move
// that the rules do not allow there; empty when nothing is.
std::string StepFault(const HistoryStep& step, const int (&pileSuits)[PileCount], const CardLayout& layout);

} // namespace game2
