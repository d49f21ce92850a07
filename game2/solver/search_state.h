// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's own compact copy of a table: the cards of the Columns, the
// Rooms and the Piles, and the few values the automatic transfer keeps
// (NextRank, the complete marks, the cards up, the hold). Moves and the
// automatic transfer on it ask the core's integer rules (rules.h) and take
// the core's steps in the same order, without positions, drawing marks or
// texts, so that millions of them are cheap.
#pragma once

#include "game2/core/table.h"
#include "game2/solver/solver_move.h"

#include <cstdint>

namespace game2::solver {

constexpr std::uint8_t NoCardHere = 0xFF;

// Enough room for every move one position can offer: from each Room to a
// Pile, a Column or an empty Column, from each Column to a Pile, a Room,
// another Column or an empty Column (once for each answer).
constexpr int MaxMovesPerPosition =
    RoomCount * (PileCount + ColumnCount + 1) + ColumnCount * (PileCount + 1 + ColumnCount + 2);

struct SearchState {
    std::uint8_t cards[ColumnCount][ColumnSlots]; // slot 0 first
    std::uint8_t length[ColumnCount];
    std::uint8_t room[RoomCount];     // NoCardHere when free
    std::uint8_t pileTop[PileCount];  // NoCardHere when empty
    std::uint8_t pileSuit[PileCount]; // the suit an empty Pile takes
    std::uint8_t nextRank;
    bool held;              // automatic transfer held
    std::uint16_t complete; // bit r: rank r marked complete
    std::uint64_t up;       // bit c: card c is on a Pile

    bool Won() const { return WonAtRank(nextRank); }
    int FreeRooms() const;
    int EmptyColumns() const;
};

// The cards of `table` (its selection is ignored: a held card is still in
// its place). Columns are read from slot 0 up to their last card.
SearchState ToSearchState(const Table& table);

// The player's moves from `state`, the most promising first. Moves that
// only move cards from one place to an equal one (a Room card to another
// Room, a whole Column into an empty Column) are left out, and of several
// free Rooms or empty Columns only the first is offered: the others lead
// to the same position with the places renamed.
int ListMoves(const SearchState& state, SolverMove* moves);

// How close a position looks to a win: cards up, free places, and few
// cards lying on lower ones. Orders the search; decides nothing.
struct PromiseWeights {
    int cardUp;      // each card on a Pile
    int freeRoom;    // each free Room
    int emptyColumn; // each empty Column
    int misplaced;   // each Column card on a card it does not fit
    int covering;    // each card above a lower card of its Column ...
    int coveringLow; // ... and more, the nearer that card is to NextRank
};
int Promise(const SearchState& state, const PromiseWeights& weights);

// Carries out a move ListMoves offered, ends the hold when the move kind
// asks for automatic transfer, and runs the automatic transfer to its end.
void PlayMove(SearchState& state, const SolverMove& move);

// The automatic transfer as the game loop runs it while it is not held:
// one card per step until a step sends nothing up and clears no rank, or
// the game is won.
void RunAutoTransfer(SearchState& state);

// Two independent 64-bit hashes of the position with the Columns taken as
// a set and the Rooms as a set: positions that differ only in which Column
// or which Room holds what are the same to the search.
struct Fingerprint {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
};
Fingerprint FingerprintOf(const SearchState& state);

} // namespace game2::solver
