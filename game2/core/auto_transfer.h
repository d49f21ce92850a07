// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic transfer to the Piles: each call sends at most one safe
// card up, notices ranks that have completed and advances NextRank.
//
// Safe means: an Ace, or a card of NextRank, the lowest rank of which not
// all four cards are up yet (but at least the Twos). Such a card is never
// needed in a Column any more, because every card it could carry is
// already on a Pile or goes there next.
//
// The session routine that runs it takes the table lock, asks here, has
// the flight drawn and reports in the status bar. A move is carried out in
// two steps so that the flight can be drawn between them:
//
//   AutoTransferScan scan = ScanForPileTransfer(table, transferDetails);
//   ... show scan.ranksCleared, switch the details panel off if asked ...
//   if (scan.transfer) {
//       LayOnPile(table, *scan.transfer);          // the Pile holds the card
//       ... fly the card from start to end, show statusText ...
//       ClearTransferOrigin(table, *scan.transfer); // the origin is emptied
//       ... repaint ...
//   }
//
// The card leaves its origin only after the flight: the flight is drawn
// on top of the card still standing where it was, earlier frames are not
// erased, and the repaint after ClearTransferOrigin erases the origin and
// the trail together. Emptying the origin first would let a repaint wipe
// the card before it flies. The Pile on the other hand takes the card
// before the flight, so the flight lands on a Pile whose record already
// holds the card it shows. The two steps belong together: nothing may
// touch the table between them (the flight runs from the event loop, so
// its routine keeps the table lock over it, and a command lands the card
// before it acts).
#pragma once

#include "game2/core/table.h"

#include <optional>
#include <string>
#include <vector>

namespace game2 {

// A Column of ten cards or more (its exposed card in slot 9 or deeper)
// reaches down into the transfer details panel.
constexpr int DetailsPanelDepth = 9;

// Where a card sent up comes from.
enum class TransferSource { Column, Room };

// One card on its way to a Pile.
struct PileTransfer {
    int card = 0;
    TransferSource from = TransferSource::Column;
    int place = 0;          // Column or Room index (0-based)
    int slot = 0;           // Column slot; 0 for a Room
    Position start;         // the origin place's x/y: the flight starts here
    int pile = 0;           // Pile index (0-based)
    Position end;           // the Pile's x/y: the flight ends here
    std::string statusText; // "Autom. -> Pile[ %d ]: %s of %s", the Pile counted from 1
};

// A rank whose four cards are all up, with its announcement.
struct RankCleared {
    int rank = 0;
    std::string statusText; // " Rank cleared: %ss" (" Rank cleared: Aces", " Rank cleared: 10s")
};

// What one call found.
struct AutoTransferScan {
    // The player holds a card: nothing was looked at and nothing changed.
    bool cardHeld = false;

    // Ranks completed in this call, in rank order (normally at most one).
    std::vector<RankCleared> ranksCleared;

    // A Column reached a depth of DetailsPanelDepth or more, deeper than any
    // before it, while the transfer details are wanted: the details panel is
    // to be switched off ("Transfer Details off by lack of space.").
    bool detailsOff = false;

    // The card to send up, if any.
    std::optional<PileTransfer> transfer;

    // NextRank reached 13: all Kings are up and the game is won.
    bool won = false;
};

// The scans of one call: the rank bookkeeping (complete marks, NextRank),
// then Columns 0..7 (exposed cards, keeping DeepestSlot), then Rooms 0..3.
// Changes only the complete marks, NextRank and DeepestSlot; the cards stay
// where they are until the transfer is carried out. `transferDetails` is the
// "TransferDetails" setting.
AutoTransferScan ScanForPileTransfer(Table& table, bool transferDetails);

// First half of the move: the Pile takes the card as its top card. False
// (nothing changes) when the Pile does not accept it.
bool LayOnPile(Table& table, const PileTransfer& transfer);

// Second half: the origin place is emptied and erased on the next paint, the
// card is marked as up and CardsLeft goes down by one. False (nothing
// changes) when the origin no longer holds the card or it is already marked
// as up, so a transfer can not be counted twice.
bool ClearTransferOrigin(Table& table, const PileTransfer& transfer);

// The whole call at once: the scans and, when a card qualifies, both halves
// of its move. For callers that show no flight.
AutoTransferScan TransferStep(Table& table, bool transferDetails);

// Every automatic transfer the game loop makes after a move, all at once,
// as its passes make them: nothing while the transfer is held.
void TransferAll(Table& table);

} // namespace game2
