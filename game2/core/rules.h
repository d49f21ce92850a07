// The move rules: what a Pile takes, how many cards may travel at once,
// and how many cards of the origin go onto a target Column.
#pragma once

#include "game2/core/transfer_trace.h"

namespace game2 {

// An empty Pile takes the Ace of its own suit (PileSuit); a Pile with cards
// takes the next higher card of its top card's suit. Nothing goes on a King.
bool PileAccepts(int pile, int card);

// Cards a Deck may bring onto an occupied Column: one, plus one for each
// free Room and each empty Column.
int TransferCapacity();

// Number of cards the current selection would bring onto Column `column`:
// `slot` is the target's last occupied slot, or EmptyColumnSlot for an
// empty Column. 0 means the move does not fit. With a trace the reasoning
// is reported line by line for the transfer details panel.
int MeasureTransfer(int column, int slot, TransferTrace* trace = nullptr);

// The same count for the trial origin in G.ShownMoveKind/From/Slot/Card,
// without any reporting (used by the next-move check).
int ProbeTransfer(int column, int slot);

} // namespace game2
