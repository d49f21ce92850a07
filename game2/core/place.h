// SPDX-License-Identifier: GPL-3.0-or-later
// The sixteen places of the table by kind and number: the names every
// input uses for a move ("pick up at this place, drop on that one"),
// whether it comes from the mouse, the keyboard or a hint.
#pragma once

#include <optional>
#include <string>

namespace game2 {

enum class PlaceKind { None, Column, Room, Pile };

struct Place {
    PlaceKind kind = PlaceKind::None;
    int index = 0; // 0-based Column, Room or Pile number

    bool operator==(const Place&) const = default;
    explicit operator bool() const { return kind != PlaceKind::None; }
};

constexpr Place ColumnPlace(int column) { return {PlaceKind::Column, column}; }
constexpr Place RoomPlace(int room) { return {PlaceKind::Room, room}; }
constexpr Place PilePlace(int pile) { return {PlaceKind::Pile, pile}; }

// "Column 3", "Room 1", "Pile 4": counted from 1, as the player counts.
std::string PlaceName(Place place);

// The quick key of a place, as the keyboard presses it and a written move
// names it: '1' to '8' a Column, 'a' to 'd' a Room, 'p' a Pile (the one
// that takes the card); '?' for no place.
char QuickKey(Place place);
// The place a quick key names; 'p' names a Pile without a number (index
// -1). Nothing for any other character.
std::optional<Place> PlaceOfQuickKey(char key);

} // namespace game2
