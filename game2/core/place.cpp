// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/core/place.h"

#include "game2/core/table.h"

namespace game2 {

std::string PlaceName(Place place)
{
    // Places count from 0 but are shown from 1, so Column index 2 reads "Column 3".
    const int number = place.index + 1;
    switch (place.kind) {
    case PlaceKind::Column: return "Column " + std::to_string(number);
    case PlaceKind::Room: return "Room " + std::to_string(number);
    case PlaceKind::Pile: return "Pile " + std::to_string(number);
    case PlaceKind::None: break;
    }
    // A place of kind None gets an empty name.
    return {};
}

char QuickKey(Place place)
{
    switch (place.kind) {
    // Column indexes 0..7 give '1'..'8' and Room indexes 0..3 give 'a'..'d'. Every Pile gives 'p',
    // so PlaceOfQuickKey turns it back into Pile -1, not the Pile it came from.
    case PlaceKind::Column: return static_cast<char>('1' + place.index);
    case PlaceKind::Room: return static_cast<char>('a' + place.index);
    case PlaceKind::Pile: return 'p';
    case PlaceKind::None: break;
    }
    return '?';
}

std::optional<Place> PlaceOfQuickKey(char key)
{
    // The ranges follow ColumnCount and RoomCount, so with eight Columns '9' matches nothing and
    // returns no place.
    if (key >= '1' && key < '1' + ColumnCount)
        return ColumnPlace(key - '1');
    if (key >= 'a' && key < 'a' + RoomCount)
        return RoomPlace(key - 'a');
    if (key == 'p')
        return PilePlace(-1);
    return std::nullopt;
}

} // namespace game2
