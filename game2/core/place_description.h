// SPDX-License-Identifier: GPL-3.0-or-later
// What a place holds, in words, for a reader who cannot see the table.
#pragma once

#include "game2/core/place.h"
#include "game2/core/table.h"

#include <string>

namespace game2 {

// A Column's cards from the first dealt to the last, a Room's card or a
// Pile's top card, named as the status bar names them and separated by
// ", " ("Queen of Hearts, Jack of Spades"); "empty" for an empty place.
std::string PlaceCards(const Table& table, Place place);

// The place that holds the card picked up, or no place.
Place HeldPlace(const Table& table);

} // namespace game2
