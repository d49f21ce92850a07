// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/core/hit_test.h"

namespace game2 {

namespace {

// Depth of an empty Column's hit strip, counted in CardOverlap steps: the strip is found deeper
// while hovering than when dropping.
constexpr int EmptyColumnHoverSteps = 17;
constexpr int EmptyColumnDropSteps = 14;

// A card-sized rectangle with its top-left corner at (x, y).
HitRect CardAt(const CardLayout& layout, int x, int y) { return {x, y, layout.CardWidth, layout.CardHeight}; }

} // namespace

HitRect PlaceRect(const Table& table, const CardLayout& layout, Place place, HitUse use)
{
    switch (place.kind) {
    case PlaceKind::None: return {};
    case PlaceKind::Room: {
        if (place.index < 0 || place.index >= RoomCount)
            return {};
        const PlaceRec& room = table.Rooms[place.index];
        // A free Room has no card to pick up, so PickUp misses it, while Hover and Drop still find
        // its outline.
        if (use == HitUse::PickUp && !room.occupied)
            return {};
        return CardAt(layout, room.x, room.y);
    }
    case PlaceKind::Pile: {
        // Cards are not picked up from a Pile, so PickUp finds no Pile at all.
        if (use == HitUse::PickUp || place.index < 0 || place.index >= PileCount)
            return {};
        const PlaceRec& pile = table.Piles[place.index];
        return CardAt(layout, pile.x, pile.y);
    }
    case PlaceKind::Column: {
        if (place.index < 0 || place.index >= ColumnCount)
            return {};
        // A Column holding cards is hit only on its last card, whatever the use. A slot below 0 is
        // taken to mean the Column is empty.
        const int last = LastSlot(table, place.index);
        if (last >= 0)
            return CardAt(layout, table.Columns[place.index].x[last], table.Columns[place.index].y[last]);
        if (use == HitUse::PickUp)
            return {};
        const Position at = ColumnOrigin(table, layout, place.index);
        const int steps = use == HitUse::Hover ? EmptyColumnHoverSteps : EmptyColumnDropSteps;
        // Example: with CardOverlap 20, Hover gives a strip 340 high below the Column's origin,
        // and Drop gives one 280 high.
        return {at.x, at.y, layout.CardWidth, steps * layout.CardOverlap};
    }
    }
    // Reached only for a kind value outside the enum's four.
    return {};
}

Place PlaceAt(const Table& table, const CardLayout& layout, int x, int y, HitUse use)
{
    // Rooms are tried first, then Columns, then Piles, and the first hit is returned.
    for (int r = 0; r < RoomCount; ++r)
        if (PlaceRect(table, layout, RoomPlace(r), use).Contains(x, y))
            return RoomPlace(r);
    for (int k = 0; k < ColumnCount; ++k)
        if (PlaceRect(table, layout, ColumnPlace(k), use).Contains(x, y))
            return ColumnPlace(k);
    for (int p = 0; p < PileCount; ++p)
        if (PlaceRect(table, layout, PilePlace(p), use).Contains(x, y))
            return PilePlace(p);
    return {};
}

} // namespace game2
