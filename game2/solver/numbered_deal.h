// SPDX-License-Identifier: GPL-3.0-or-later
// A deal by its number: the number seeds the shuffle exactly as "&New
// game" seeds it with the clock's second, so deal N is the same table
// wherever it is dealt.
#pragma once

#include "game2/core/table.h"

#include <cstdint>

namespace game2::solver {

// A cleared table with the default layout and the Piles in suit order
// Hearts, Diamonds, Spades, Clubs, shuffled from `number` and dealt; the
// game is begun (nothing up, automatic transfer held until the first
// move).
Table NumberedDeal(std::uint32_t number);

} // namespace game2::solver
