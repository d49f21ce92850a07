// SPDX-License-Identifier: GPL-3.0-or-later
// Shortens a winning line once the search has found it. The search follows
// the most promising position, not the nearest, so its lines wander: a
// card goes to a Room and back, a run moves twice, a card is sent up that
// the automatic transfer would have sent. The line is replayed and cut
// where a later position on it is one move away from an earlier one, and
// where moves (alone, or with a later move of the same card) can be left
// out with the rest, played by its cards (card_move.h), still winning; in
// such a replay a move that sends up a card already up drops out, and so
// may one move that can no longer be made. Every change is replayed to a
// win before it is kept, with moves the search offers only, so the line
// returned wins by the same rules and is never longer.
#pragma once

#include "game2/solver/search_state.h"

#include <cstdint>
#include <vector>

namespace game2::solver {

// Enough moves played while shortening for any line the search finds: a
// bound on the work, counted in moves so that the same line is shortened
// the same way on any machine.
constexpr std::uint64_t DefaultShortenPlays = 200000;

// `line` is made of moves ListMoves offers, one after the other from
// `start` (a position after its automatic transfer). A line that does not
// win is given back as it is.
std::vector<SolverMove> ShortenLine(const SearchState& start, const std::vector<SolverMove>& line,
                                    std::uint64_t maxPlays = DefaultShortenPlays);

} // namespace game2::solver
