// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/solver/numbered_deal.h"

#include "game2/core/deal.h"

namespace game2::solver {

// Deals number `number` through the core's NumberedTable, with the default card layout and Pile
// suits.
Table NumberedDeal(std::uint32_t number) { return NumberedTable(number, CardLayout{}, DefaultPileSuits); }

} // namespace game2::solver
