// SPDX-License-Identifier: GPL-3.0-or-later
// A winning line of the solver's as the game plays it: its places named as
// the table names them, and the tables it leads to, each move carried out
// through the game's own move path with the automatic transfers after it.
// The hint shows a line's moves one after the other from these tables.
#pragma once

#include "game2/core/place.h"
#include "game2/core/table.h"
#include "game2/solver/solver.h"

#include <optional>
#include <vector>

namespace game2 {

// A place of a solver's move; "the Pile that takes the card" has no number.
Place HintPlace(solver::PlaceKind kind, int index);
// Where `move` goes on `table`: "the Pile that takes the card" is the Pile
// whose suit and rank fit.
Place HintTarget(const Table& table, const solver::SolverMove& move);

// The tables `line` leads to from `start`: `start` first, then the table
// after each move. Nothing when the game's own move path refuses one of
// its moves: such a line is of no use to the player.
std::optional<std::vector<Table>> ReplayHintLine(const Table& start, const CardLayout& layout,
                                                 const std::vector<solver::SolverMove>& line);

// A line found from `found` answers for `now` as well: the same cards in
// the same places, the same rank next up, and the automatic transfer held
// or not alike.
bool SameHintStart(const Table& now, const Table& found);

} // namespace game2
