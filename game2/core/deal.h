// SPDX-License-Identifier: GPL-3.0-or-later
// Shuffling and dealing a new game.
#pragma once

#include "game2/core/table.h"

#include <cstdint>

namespace game2 {

// The program's own generator: one 32-bit state word (table.RandomState),
// state = state * 22695477 + 1, result bits 16..30 of the new state.
void RandomSeed(Table& table, std::uint32_t seed);
int RandomNext(Table& table); // 0..32767

// Draws the 52 cards one by one from the ordered pack (Hearts Ace..King,
// then Diamonds, Spades, Clubs) into table.DealOrder; CardsLeft becomes 52.
// Always succeeds.
bool ShuffleCards(Table& table);

// Lays table.DealOrder out row by row across the eight Columns (7, 7, 7, 7,
// 6, 6, 6, 6 cards), placing each card by `layout`, and sets GameRunning.
// Expects a cleared table.
void DealCards(Table& table, const CardLayout& layout);

// The table deal `number` gives, begun: cleared and laid by `layout`, the
// Piles taking `pileSuits`, shuffled with the number as the seed and dealt.
Table NumberedTable(std::uint32_t number, const CardLayout& layout, const int (&pileSuits)[PileCount]);

} // namespace game2
