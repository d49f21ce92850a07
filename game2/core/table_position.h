// SPDX-License-Identifier: GPL-3.0-or-later
// Where the cards of a table lie, and nothing else: the cards of each
// Column and Room, the top card of each Pile, the ranks marked complete,
// NextRank, the cards left and the hold on the automatic transfer. The
// undo history keeps one for every move, and a kept game keeps its table
// as one. Laid on a table again, every card stands where the layout puts
// it, as every move puts it.
//
// PositionFault checks that a position read from outside is a table the
// game can come to: every card once, the Piles in order of their suits,
// the counts agreeing. Nothing is laid that has not passed it.
#pragma once

#include "game2/core/settings_fields.h"
#include "game2/core/table.h"

#include <cstdint>
#include <string>

namespace game2 {

// An empty slot, Room or Pile in a position.
constexpr std::int8_t NoPositionCard = -1;

struct TablePosition {
    std::int8_t columns[ColumnCount][ColumnSlots]; // slot 0 first; NoPositionCard past the last card
    std::int8_t rooms[RoomCount];                  // NoPositionCard: a free Room
    std::int8_t piles[PileCount];                  // the top card; NoPositionCard: an empty Pile
    std::uint8_t rankComplete[RankCount] = {};     // OnPile[rank][RankCompleteMark]
    int nextRank = 1;
    int cardsLeft = 0;
    bool autoTransferHeld = true;

    TablePosition();
    bool operator==(const TablePosition&) const = default;
};

// The position of `table` as it lies: a card held counts where it lies, a
// card on its flight to a Pile as up.
TablePosition PositionOf(const Table& table);

// Lays `position` on `table`: every place by `layout`, OnPile from the Piles
// and the complete marks, NextRank, CardsLeft and the hold; no card held,
// everything marked for repainting. The Pile suits and the game's flags
// are left as they are. Expects a position PositionFault passed.
void LayPosition(Table& table, const CardLayout& layout, const TablePosition& position);

// What is wrong with `position` as a table of a game in play whose Piles
// take `pileSuits`, in words for the player; empty when nothing is.
std::string PositionFault(const TablePosition& position, const int (&pileSuits)[PileCount]);

} // namespace game2
