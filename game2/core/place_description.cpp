// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/core/place_description.h"

#include "game2/core/cards.h"

namespace game2 {

std::string PlaceCards(const Table& table, Place place)
{
    std::string text;
    // The separator goes before every card but the first, so one card has none and three cards
    // have two.
    const auto add = [&text](int card) {
        if (!text.empty())
            text += ", ";
        text += CardText(card);
    };
    switch (place.kind) {
    case PlaceKind::Column:
        // An index out of range leaves the text empty instead of reading past the arrays. Column
        // slots go from 0 upward, and unoccupied slots are skipped.
        if (place.index >= 0 && place.index < ColumnCount)
            for (int slot = 0; slot < ColumnSlots; ++slot)
                if (table.Columns[place.index].occupied[slot])
                    add(table.Columns[place.index].card[slot]);
        break;
    case PlaceKind::Room:
        if (place.index >= 0 && place.index < RoomCount && table.Rooms[place.index].occupied)
            add(table.Rooms[place.index].card);
        break;
    case PlaceKind::Pile:
        if (place.index >= 0 && place.index < PileCount && table.Piles[place.index].occupied)
            add(table.Piles[place.index].card);
        break;
    case PlaceKind::None: break;
    }
    // An empty place, a bad index and a place of kind None all come out as "empty".
    return text.empty() ? "empty" : text;
}

Place HeldPlace(const Table& table)
{
    // SelectedPlace counts as a Room or a Column index by SelectState. With nothing held the
    // result is a None place, which tests false.
    switch (table.SelectState) {
    case Selection::Room: return RoomPlace(table.SelectedPlace);
    case Selection::Column: return ColumnPlace(table.SelectedPlace);
    case Selection::None: break;
    }
    return {};
}

} // namespace game2
