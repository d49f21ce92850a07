// SPDX-License-Identifier: GPL-3.0-or-later
// A position as the search keeps it while it waits to be expanded: the
// Columns one after the other behind their lengths, the Rooms, the Piles
// and the transfer's values in under 100 bytes instead of the working
// copy's 180.
#pragma once

#include "game2/solver/search_state.h"

#include <cstdint>

namespace game2::solver {

// Cards the Columns may hold together: a real table has at most 52, a
// built one a few fillers more.
constexpr int MaxPackedCards = 64;

struct PackedState {
    std::uint8_t columns[ColumnCount + MaxPackedCards]; // per Column: its length, then its cards
    std::uint8_t room[RoomCount];
    std::uint8_t pileTop[PileCount];
    std::uint8_t nextRank;
    std::uint8_t held;
    std::uint16_t complete;
    std::uint64_t up;
};

// Packing needs at most MaxPackedCards cards in the Columns.
PackedState Pack(const SearchState& state);
// The Pile suits do not change in a search: they come from `start`.
SearchState Unpack(const PackedState& packed, const SearchState& start);

// A move in four bytes.
std::uint32_t PackMove(const SolverMove& move);
SolverMove UnpackMove(std::uint32_t packed);

} // namespace game2::solver
