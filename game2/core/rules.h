// SPDX-License-Identifier: GPL-3.0-or-later
// The move rules: what a Pile takes, how many cards may travel at once,
// and how many cards of the origin go onto a target Column.
#pragma once

#include "game2/core/table.h"
#include "game2/core/transfer_trace.h"

namespace game2 {

// A card that is to move and where it comes from: the player's selection,
// or a trial origin of the next-move check.
struct MoveOrigin {
    Selection kind = Selection::None;
    int place = 0; // Room or Column index
    int slot = 0;  // slot of the origin card; 0 for a Room
    int card = 0;
};

// The card the player holds, as a move origin.
MoveOrigin SelectedOrigin(const Table& table);

// ---- the rules as integer tests ----
//
// Each rule once, over plain card values and counts, so that the game's
// table and the solver's compact copy of it judge a move by the same code.
// They are constexpr and inline: the solver asks them millions of times.

// An empty Pile takes the Ace of its own suit (`pileSuit`, the Pile's place
// in the suit order the player chose).
constexpr bool EmptyPileTakes(int pileSuit, int card) { return IsAce(card) && CardSuit(card) == pileSuit; }

// A Pile with cards takes the next higher card of its top card's suit.
// Nothing goes on a King: no card is of a rank above it.
constexpr bool PileTopTakes(int top, int card)
{
    return CardSuit(card) == CardSuit(top) && CardRank(card) == CardRank(top) + 1;
}

// A Pile, empty or with `top` as its top card, takes `card`.
constexpr bool PileTakes(bool occupied, int top, int pileSuit, int card)
{
    return occupied ? PileTopTakes(top, card) : EmptyPileTakes(pileSuit, card);
}

// The first Pile, counted from the left, for which `takes(pile)` holds, or
// -1: where a card goes when no Pile is named (the automatic transfer, a
// card sent up by key or by hint).
template <typename Takes> constexpr int FirstPileWhere(Takes takes)
{
    for (int pile = 0; pile < PileCount; ++pile)
        if (takes(pile))
            return pile;
    return -1;
}

// A free Room takes any card but an Ace: an Ace has nowhere to wait but its
// Pile.
constexpr bool RoomTakes(int card) { return !IsAce(card); }

// Cards a Deck may bring onto an occupied Column: one, plus one for each
// free Room and each empty Column.
constexpr int TransferCapacity(int freeRooms, int emptyColumns) { return freeRooms + emptyColumns + 1; }

// A single card always travels; a Deck of several only within the capacity.
constexpr bool WithinCapacity(int cards, int capacity) { return cards <= 1 || cards <= capacity; }

// Into an empty Column a Deck is cut to the free Rooms and empty Columns,
// the target among them.
constexpr int CardsIntoEmptyColumn(int cards, int freeRooms, int emptyColumns)
{
    return cards < freeRooms + emptyColumns ? cards : freeRooms + emptyColumns;
}

// `cards` more cards fit below the last occupied slot `lastSlot` of a
// Column: none may come to lie beyond its last slot.
constexpr bool ColumnHolds(int lastSlot, int cards) { return lastSlot + cards < ColumnSlots; }

// The automatic transfer sends up an exposed Column card that is an Ace or
// of NextRank, and a Room card of NextRank (no Ace ever waits in a Room).
constexpr bool GoesUpFromColumn(int card, int nextRank) { return IsAce(card) || CardRank(card) == nextRank; }
constexpr bool GoesUpFromRoom(int card, int nextRank) { return CardRank(card) == nextRank; }

// The moves that leave the automatic transfer held: a Room card into
// another free Room, and anything into an empty Column. Every other move
// ends the hold.
constexpr bool MoveEndsHold(bool fromRoom, bool toRoom, bool toEmptyColumn)
{
    return !(toEmptyColumn || (toRoom && fromRoom));
}

// The rank bookkeeping at the start of each automatic-transfer step: ranks
// whose four cards are all up get their complete mark (`mark(rank)`), and
// NextRank goes to the lowest rank not complete (never below 1). A rank
// completed below NextRank takes it back there first, so after the Aces
// complete while NextRank is 1 it is raised to 2 and set back to 1 at the
// Twos. False when the Kings complete: the game is won and the ranks above
// are not looked at.
template <typename Complete, typename AllUp, typename Mark>
constexpr bool ScanRankMarks(int& nextRank, Complete complete, AllUp allUp, Mark mark)
{
    for (int rank = 0; rank < RankCount; ++rank) {
        if (complete(rank))
            continue;
        if (rank != 0 && rank < nextRank)
            nextRank = rank;
        if (!allUp(rank))
            continue;
        mark(rank);
        if (++nextRank >= RankCount)
            return false;
    }
    return true;
}

// ---- the rules on the game's table ----

// PileTakes for Pile `pile` of `table`; false for anything but a Pile and a
// card.
bool PileAccepts(const Table& table, int pile, int card);

// The Pile that takes `card` now, or -1 when none does.
int PileTaking(const Table& table, int card);

// The capacity with the free Rooms and empty Columns of `table`.
int TransferCapacity(const Table& table);

// Number of cards the current selection would bring onto Column `column`:
// `slot` is the target's last occupied slot, or EmptyColumnSlot for an
// empty Column. 0 means the move does not fit. With a trace the reasoning
// is reported line by line for the transfer details panel.
int MeasureTransfer(const Table& table, int column, int slot, TransferTrace* trace = nullptr);

// The same count for a trial origin, without any reporting (used by the
// next-move check).
int ProbeTransfer(const Table& table, const MoveOrigin& trial, int column, int slot);

} // namespace game2
