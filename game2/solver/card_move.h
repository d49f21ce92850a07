// SPDX-License-Identifier: GPL-3.0-or-later
// A move named by its cards instead of its places: the card it lifts (with
// the cards lying on it) and where that card goes. The same card move
// carries over to a position whose Columns or Rooms are renamed, or where
// other moves came first, so that a line can be replayed with moves left
// out of it.
#pragma once

#include "game2/solver/search_state.h"

#include <cstdint>
#include <optional>

namespace game2::solver {

struct CardMove {
    enum class Target : std::uint8_t {
        Pile,        // the Pile that takes the card
        Room,        // a free Room
        EmptyColumn, // an empty Column
        OnCard,      // onto the Column whose last card is `onto`
    };
    std::uint8_t card = 0; // the card lifted, the top of the cards that travel
    Target target = Target::Pile;
    std::uint8_t onto = 0; // with OnCard
    bool several = false;  // with EmptyColumn: more than one card (the answer Yes)

    bool operator==(const CardMove&) const = default;
};

// `move`, one that ListMoves offers in `state`, by its cards.
CardMove DescribeMove(const SearchState& state, const SolverMove& move);

// The move that ListMoves offers in `state` to carry out `wanted`; nothing
// when the card is not where it may be lifted so, or the target does not
// take it.
std::optional<SolverMove> FindMove(const SearchState& state, const CardMove& wanted);

} // namespace game2::solver
