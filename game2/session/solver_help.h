// SPDX-License-Identifier: GPL-3.0-or-later
// What the solver does for the player, on its worker thread, with nothing
// waiting for it: the hint (the first move of a winning line from the table
// as it lies, shown in the status bar and flashed on the table) and the
// search of "Winnable deals only" for the first deal from a number on that
// can be won. One search at a time; any change of the game cancels it.
#pragma once

#include "game2/core/table.h"
#include "game2/session/game_view.h"
#include "game2/session/solver_run.h"

#include <cstdint>
#include <functional>
#include <vector>

class SolverHelp {
public:
    // `playing` tells whether the game the hint was asked for still runs
    // when its answer comes.
    SolverHelp(GameView& view, TableDrawing& drawing, const game2::CardLayout& layout, std::function<bool()> playing);

    // ---- the hint ----
    // Shows the next move of the last line when the table is one that line
    // led to; otherwise searches from `table` and shows the first move of
    // the line it finds, or says there is none or no answer in time.
    void Hint(const game2::Table& table);
    // A new deal: the last line is of no use any more.
    void ForgetHint();
    bool Running() const { return solver_.Running(); }

    // ---- the winnable deal ----
    // Looks for the first number from `first` upward whose deal the solver
    // wins, and hands it to `found`.
    void SeekWinnableDeal(std::uint32_t first, const int (&pileSuits)[game2::PileCount],
                          std::function<void(std::uint32_t)> found);
    bool Seeking() const { return seeking_; }

    // The game changed, or the window goes: a search still running answers
    // nothing, and no winnable deal is looked for any more.
    void Cancel();

private:
    void SeekFrom(std::uint32_t number);
    void ShowHint(const game2::solver::SolveResult& result);
    // Shows move `step` of the hint's line.
    void ShowHintMove(std::size_t step);

    GameView& view_;
    TableDrawing& drawing_;
    const game2::CardLayout& layout_;
    std::function<bool()> playing_;
    SolverRun solver_;
    // The last hint's winning line, and the table it starts from and leads
    // to after each of its moves: a player who follows it gets its next
    // move, so that hints taken one after the other keep to one line.
    std::vector<game2::solver::SolverMove> hintLine_;
    std::vector<game2::Table> hintTables_;
    bool seeking_ = false;
    int seekSuits_[game2::PileCount] = {}; // set by SeekWinnableDeal
    std::function<void(std::uint32_t)> found_;
};
