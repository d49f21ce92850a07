// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/core/table_focus.h"

#include <array>
#include <cstdlib>

namespace game2 {

namespace {

// Both rows hold eight places: the eight Columns, and the band of four Rooms followed by four
// Piles. The static_asserts in StepFocus check this.
constexpr int RowLength = 8;

// The band's places left to right: the Rooms, then the Piles.
Place BandPlace(int position) { return position < RoomCount ? RoomPlace(position) : PilePlace(position - RoomCount); }

// Rooms take band positions 0..3 and Piles 4..7, so Pile 1 is position 5.
int BandPosition(Place place) { return place.kind == PlaceKind::Room ? place.index : RoomCount + place.index; }

int Middle(const CardLayout& layout, Place place)
{
    // Rows are matched by the middle x of each card. With the default layout, Column 0's middle is
    // 7 + 36 = 43 and Room 0's is 9 + 36 = 45.
    const int half = layout.CardWidth / 2;
    switch (place.kind) {
    case PlaceKind::Column: return layout.ColumnX(place.index) + half;
    case PlaceKind::Room: return layout.RoomX(place.index) + half;
    case PlaceKind::Pile: return layout.PileX(place.index) + half;
    case PlaceKind::None: break;
    }
    return 0;
}

// The place of the other row whose middle lies nearest to `from`'s; the
// left one of two as near.
Place Nearest(const CardLayout& layout, Place from, bool toBand)
{
    const int x = Middle(layout, from);
    Place best;
    int bestDistance = 0;
    for (int i = 0; i < RowLength; ++i) {
        const Place candidate = toBand ? BandPlace(i) : ColumnPlace(i);
        const int distance = std::abs(Middle(layout, candidate) - x);
        // `!best` takes the first candidate. The strict `<` keeps the left place when two are
        // equally near.
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

Place StepFocus(const CardLayout& layout, Place from, FocusStep step)
{
    static_assert(ColumnCount == RowLength && RoomCount + PileCount == RowLength);
    static_assert(RoomCount == PileCount);
    // A None place or an index out of range sends focus to Column 0. The band limit uses
    // RoomCount, which holds because RoomCount equals PileCount.
    if (!from || from.index < 0 || from.index >= (from.kind == PlaceKind::Column ? ColumnCount : RoomCount))
        return ColumnPlace(0);
    const bool inBand = from.kind != PlaceKind::Column;
    const int position = inBand ? BandPosition(from) : from.index;
    switch (step) {
    case FocusStep::Left:
    case FocusStep::Right: {
        const int next = position + (step == FocusStep::Left ? -1 : 1);
        // Focus stops at either end of a row and does not wrap.
        if (next < 0 || next >= RowLength)
            return from;
        return inBand ? BandPlace(next) : ColumnPlace(next);
    }
    // The band is the top row, so Up from it and Down from the Columns leave focus where it is.
    case FocusStep::Up: return inBand ? from : Nearest(layout, from, true);
    case FocusStep::Down: return inBand ? Nearest(layout, from, false) : from;
    }
    return from;
}

} // namespace game2
