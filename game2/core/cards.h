// SPDX-License-Identifier: GPL-3.0-or-later
// Card values and their names, colours and picture numbers.
//
// A card is an int 0..51: rank * 4 + suit. Suits 0 Hearts, 1 Diamonds,
// 2 Spades, 3 Clubs; ranks 0 Ace .. 12 King. Bit 1 of the value decides
// the colour (Hearts and Diamonds red, Spades and Clubs black).
#pragma once

#include <string>

namespace game2 {

// Stands for "no card" where an empty place needs a card argument
// (erasing an empty Room, the target of a move into an empty Column).
constexpr int NoCard = 64;

constexpr int ColourRed = 1;
constexpr int ColourBlack = 2;

constexpr int RankCount = 13;

extern const char* const SuitName[5];
extern const char* const RankName[RankCount];

constexpr int CardRank(int value) { return value >> 2; }
constexpr int CardSuit(int value) { return value & 3; }
// 1 for red, 2 for black: the code used when two colours are compared.
constexpr int CardColour(int value) { return (value & 2) ? ColourBlack : ColourRed; }
constexpr bool IsBlack(int value) { return (value & 2) != 0; }
constexpr bool IsAce(int value) { return CardRank(value) == 0; }
constexpr bool IsCard(int value) { return value >= 0 && value < 52; }

// The Column building rule: `card` may lie on `target` when it is one rank
// lower and of the other colour.
constexpr bool FitsOn(int card, int target)
{
    return CardRank(card) + 1 == CardRank(target) && CardColour(card) != CardColour(target);
}

struct CardNamePair {
    const char* rank;
    const char* suit;
};

// Rank name and suit name.
CardNamePair CardName(int value);

// The card as every text names it: rank name, "of", suit name ("Queen of
// Hearts", "10 of Spades").
std::string CardText(int value);

// Picture number in the card picture library: suit * 13 + rank + 1 (1..52).
constexpr int CardPicture(int value) { return (value & 3) * 13 + (value >> 2) + 1; }

// Picture number of the empty Pile of a suit: 53..56.
constexpr int EmptyPilePictureFor(int suit) { return suit + 53; }

} // namespace game2
