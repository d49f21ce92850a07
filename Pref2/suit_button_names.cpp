// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pref2/suit_button_names.h"

#include "game2/core/cards.h"
#include "game2/core/place.h"
#include "game2/core/table.h"

namespace pref2 {

QString SuitButtonName(int suit, int chosen)
{
    const QString suitName = QString::fromLatin1(game2::SuitName[suit]);
    // Once the count reaches the Pile count, every Pile has its suit, so the name names no target;
    // below it, the count itself picks the next Pile to fill.
    if (chosen >= game2::PileCount)
        return suitName + QStringLiteral(", all four Piles chosen");
    return suitName + QStringLiteral(" for ") + QString::fromStdString(game2::PlaceName(game2::PilePlace(chosen)));
}

} // namespace pref2
