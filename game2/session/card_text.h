// SPDX-License-Identifier: GPL-3.0-or-later
// A card's name as the status bar and the panel write it ("Ace of Spades").
#pragma once

#include "game2/core/cards.h"

#include <QString>

inline QString CardText(int card) { return QString::fromStdString(game2::CardText(card)); }
