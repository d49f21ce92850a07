// Laying out a table by hand, shared by the rule tests, the window tests
// and the benchmarks.
#pragma once

#include "game2/core/table.h"

#include <vector>

namespace game2::layout {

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

} // namespace game2::layout
