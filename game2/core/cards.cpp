// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/core/cards.h"

namespace game2 {

// Indexed by CardSuit, which gives 0..3 for any value. The fifth entry, "none", lies beyond the
// four suits a card has.
const char* const SuitName[5] = {"Hearts", "Diamonds", "Spades", "Clubs", "none"};
const char* const RankName[RankCount] = {"Ace", "2", "3", "4", "5", "6", "7", "8", "9", "10", "Jack", "Queen", "King"};

// Splits the value into rank (value >> 2) and suit (value & 3) and looks up both names; for
// example 45 gives rank 11 and suit 1, "Queen" and "Diamonds".
CardNamePair CardName(int value) { return {RankName[CardRank(value)], SuitName[CardSuit(value)]}; }

std::string CardText(int value)
{
    const CardNamePair name = CardName(value);
    return std::string(name.rank) + " of " + name.suit;
}

} // namespace game2
