// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/solver/numbered_deal.h"

#include "game2/core/deal.h"

namespace game2::solver {

Table NumberedDeal(std::uint32_t number)
{
    const CardLayout layout;
    Table table;
    table.DeepestSlot = 0;
    ClearTable(table, layout);
    SetPileSuits(table, {0, 1, 2, 3});
    RandomSeed(table, number);
    table.GameDealt = ShuffleCards(table);
    DealCards(table, layout);
    BeginGame(table);
    return table;
}

} // namespace game2::solver
