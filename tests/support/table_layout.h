// SPDX-License-Identifier: GPL-3.0-or-later
// Laying out a table by hand, shared by the rule tests, the window tests
// and the benchmarks.
#pragma once

#include "game2/core/table.h"

#include <cstddef>
#include <vector>

namespace game2::layout {

// The suits by their card values' low bits.
enum Suit { Hearts = 0, Diamonds = 1, Spades = 2, Clubs = 3 };

// A card by the number on its face (1 Ace .. 13 King) and its suit.
constexpr int Card(int face, int suit) { return (face - 1) * 4 + suit; }

// Puts `cards` into Column `column` from slot 0 on, at the positions the
// layout gives, every other slot empty. Leaves the repaint marks alone.
inline void LayColumn(Table& table, const CardLayout& at, int column, const std::vector<int>& cards)
{
    ColumnRec& c = table.Columns[column];
    for (int s = 0; s < ColumnSlots; ++s) {
        c.occupied[s] = 0;
        c.drawMode[s] = DrawMode::Normal;
        c.x[s] = at.ColumnX(column);
        c.y[s] = at.SlotY(s);
    }
    for (std::size_t s = 0; s < cards.size(); ++s) {
        c.occupied[s] = 1;
        c.card[s] = cards[s];
    }
}

// Puts `card` into Room `room`, drawn normally.
inline void PutInRoom(Table& table, int room, int card)
{
    PlaceRec& r = table.Rooms[room];
    r.occupied = 1;
    r.card = card;
    r.drawMode = DrawMode::Normal;
}

// Builds Pile `pile` from the Ace of its suit (table.PileSuit) up to the
// card with face `topFace`: marks each card as on a Pile and counts it off
// CardsLeft. A `topFace` of 0 leaves the Pile empty.
inline void BuildPile(Table& table, int pile, int topFace)
{
    if (topFace <= 0)
        return;
    const int suit = table.PileSuit[pile];
    for (int face = 1; face <= topFace; ++face) {
        table.OnPile[face - 1][suit] = 1;
        --table.CardsLeft;
    }
    PlaceRec& p = table.Piles[pile];
    p.occupied = 1;
    p.card = Card(topFace, suit);
    p.drawMode = DrawMode::Normal;
}

} // namespace game2::layout
