// SPDX-License-Identifier: GPL-3.0-or-later
// What the suit buttons of the preferences dialog are called for a screen
// reader. The buttons show a number and a picture; their names say in words
// what a press does.
#pragma once

#include <QString>

namespace pref2 {

// The name of the button of `suit` (0 Hearts, 1 Diamonds, 2 Spades,
// 3 Clubs) when `chosen` suits (0..4) have been pressed for the new order:
// a press gives the suit to the next Pile, "Hearts for Pile 1" before the
// first press. Once all four Piles have their suit a press does nothing,
// and the name says so: "Hearts, all four Piles chosen".
QString SuitButtonName(int suit, int chosen);

} // namespace pref2
