// SPDX-License-Identifier: GPL-3.0-or-later
// Which place of the table lies under a point of the table area, and the
// rectangle a place is hit in. The mouse asks here for every press, move
// and release, so that each use of a point finds its place by one rule.
#pragma once

#include "game2/core/place.h"
#include "game2/core/table.h"

namespace game2 {

// What the point is used for: picking a card up finds only a Column's last
// card and an occupied Room; the drag feedback and the drop also find free
// Rooms, Piles and empty Columns, an empty Column over a strip 17 card
// steps deep while dragging but only 14 deep for the drop.
enum class HitUse { PickUp, Hover, Drop };

struct HitRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // Right and bottom edges excluded.
    bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool Empty() const { return width <= 0 || height <= 0; }
};

// Where `place` is hit for `use`: a Room or a Pile by its card, a Column by
// its last card, an empty Column by its strip. Empty for a place that `use`
// does not find.
HitRect PlaceRect(const Table& table, const CardLayout& layout, Place place, HitUse use);

// The place at (x, y) for `use`, or no place. Rooms, Columns and Piles do
// not overlap, so at most one is hit.
Place PlaceAt(const Table& table, const CardLayout& layout, int x, int y, HitUse use);

} // namespace game2
