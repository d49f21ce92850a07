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

// An empty Pile takes the Ace of its own suit (PileSuit); a Pile with cards
// takes the next higher card of its top card's suit. Nothing goes on a King.
bool PileAccepts(const Table& table, int pile, int card);

// The Pile that takes `card` now, or -1 when none does.
int PileTaking(const Table& table, int card);

// A free Room takes any card but an Ace: an Ace has nowhere to wait but its
// Pile.
constexpr bool RoomTakes(int card) { return !IsAce(card); }

// Cards a Deck may bring onto an occupied Column: one, plus one for each
// free Room and each empty Column.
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
