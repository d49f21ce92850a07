// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/core/place.h"

namespace game2 {

std::string PlaceName(Place place)
{
    const int number = place.index + 1;
    switch (place.kind) {
    case PlaceKind::Column: return "Column " + std::to_string(number);
    case PlaceKind::Room: return "Room " + std::to_string(number);
    case PlaceKind::Pile: return "Pile " + std::to_string(number);
    case PlaceKind::None: break;
    }
    return {};
}

} // namespace game2
