// SPDX-License-Identifier: GPL-3.0-or-later
// What must hold of a table whatever the player does: every card in
// exactly one place, Columns whole and at most 18 deep, each Pile its own
// suit in order, and CardsLeft counting the cards not yet up.
#pragma once

#include "game2/core/table.h"

#include <sstream>
#include <string>

namespace tests {

// An empty text when the table is whole; otherwise what is wrong with it.
inline std::string TableFault(const game2::Table& t)
{
    using namespace game2;
    int seen[52] = {};
    std::ostringstream fault;
    for (int k = 0; k < ColumnCount; ++k) {
        const int last = LastSlot(t, k);
        if (last >= ColumnSlots)
            fault << "Column " << k << " too long; ";
        for (int s = 0; s <= last; ++s) {
            if (!t.Columns[k].occupied[s])
                fault << "hole in Column " << k << " slot " << s << "; ";
            else
                ++seen[t.Columns[k].card[s]];
        }
    }
    for (const PlaceRec& room : t.Rooms)
        if (room.occupied)
            ++seen[room.card];
    int onPiles = 0;
    for (int p = 0; p < PileCount; ++p) {
        const int suit = t.PileSuit[p];
        const int top = t.Piles[p].occupied ? CardRank(t.Piles[p].card) : -1;
        if (t.Piles[p].occupied && CardSuit(t.Piles[p].card) != suit)
            fault << "Pile " << p << " holds another suit; ";
        for (int rank = 0; rank < 13; ++rank) {
            const bool on = t.OnPile[rank][suit] != 0;
            if (on != (rank <= top))
                fault << "Pile " << p << " out of order at rank " << rank << "; ";
            if (on) {
                ++seen[rank * 4 + suit];
                ++onPiles;
            }
        }
    }
    for (int card = 0; card < 52; ++card)
        if (seen[card] != 1)
            fault << "card " << card << " seen " << seen[card] << " times; ";
    if (t.CardsLeft != 52 - onPiles)
        fault << "CardsLeft " << t.CardsLeft << " with " << onPiles << " on the Piles; ";
    return fault.str();
}

// No card anywhere: every Column, Room and Pile empty, nothing marked as
// up (a table cleared after a game).
inline bool TableIsCleared(const game2::Table& t)
{
    using namespace game2;
    for (const ColumnRec& column : t.Columns)
        for (std::uint8_t occupied : column.occupied)
            if (occupied)
                return false;
    for (int i = 0; i < 4; ++i)
        if (t.Rooms[i].occupied || t.Piles[i].occupied)
            return false;
    for (const auto& rank : t.OnPile)
        for (std::uint8_t mark : rank)
            if (mark)
                return false;
    return true;
}

} // namespace tests
