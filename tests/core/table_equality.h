// SPDX-License-Identifier: GPL-3.0-or-later
// Field-by-field comparison of everything undo puts back: the Columns,
// Rooms and Piles with every field of every place, OnPile with the
// rank-complete marks, NextRank and CardsLeft. The first difference is
// named in the failure.
#pragma once

#include "game2/core/table.h"

#include <gtest/gtest.h>

namespace game2::testing {

// Compares all five fields of one Room or Pile record. On a mismatch the message gives both sides
// of every field, in the form a/b, so one failure shows every field that moved. `what` and `index`
// name the place.
inline ::testing::AssertionResult SamePlaceRec(const char* what, int index, const PlaceRec& a, const PlaceRec& b)
{
    // The card and position are compared even where the place is unoccupied. A leftover card in an
    // emptied place therefore counts as a difference.
    if (a.occupied != b.occupied || a.x != b.x || a.y != b.y || a.card != b.card || a.drawMode != b.drawMode)
        return ::testing::AssertionFailure()
            << what << " " << index << " differs: occupied " << int(a.occupied) << "/" << int(b.occupied) << ", card "
            << a.card << "/" << b.card << ", x " << a.x << "/" << b.x << ", y " << a.y << "/" << b.y << ", drawMode "
            << int(a.drawMode) << "/" << int(b.drawMode);
    return ::testing::AssertionSuccess();
}

// Checks in a fixed order: Columns slot by slot, then Rooms, Piles, OnPile, NextRank and
// CardsLeft. It returns at the first mismatch, so the message names only the earliest difference
// in that order.
inline ::testing::AssertionResult SameCardPlaces(const Table& a, const Table& b)
{
    for (int k = 0; k < ColumnCount; ++k)
        for (int s = 0; s < ColumnSlots; ++s) {
            const ColumnRec& ca = a.Columns[k];
            const ColumnRec& cb = b.Columns[k];
            if (ca.occupied[s] != cb.occupied[s] || ca.x[s] != cb.x[s] || ca.y[s] != cb.y[s] ||
                ca.card[s] != cb.card[s] || ca.drawMode[s] != cb.drawMode[s])
                return ::testing::AssertionFailure()
                    << "Column " << k << " slot " << s << " differs: occupied " << int(ca.occupied[s]) << "/"
                    << int(cb.occupied[s]) << ", card " << ca.card[s] << "/" << cb.card[s] << ", drawMode "
                    << int(ca.drawMode[s]) << "/" << int(cb.drawMode[s]);
        }
    // Rooms and Piles share one record type, so both go through SamePlaceRec with their kind's
    // name.
    for (int i = 0; i < RoomCount; ++i)
        if (auto same = SamePlaceRec("Room", i, a.Rooms[i], b.Rooms[i]); !same)
            return same;
    for (int i = 0; i < PileCount; ++i)
        if (auto same = SamePlaceRec("Pile", i, a.Piles[i], b.Piles[i]); !same)
            return same;
    // Each rank row of OnPile is compared in all 5 of its entries.
    for (int r = 0; r < RankCount; ++r)
        for (int s = 0; s < 5; ++s)
            if (a.OnPile[r][s] != b.OnPile[r][s])
                return ::testing::AssertionFailure() << "OnPile[" << r << "][" << s << "] differs";
    // NextRank and CardsLeft come last, after every place agrees.
    if (a.NextRank != b.NextRank)
        return ::testing::AssertionFailure() << "NextRank " << a.NextRank << " / " << b.NextRank;
    if (a.CardsLeft != b.CardsLeft)
        return ::testing::AssertionFailure() << "CardsLeft " << a.CardsLeft << " / " << b.CardsLeft;
    return ::testing::AssertionSuccess();
}

} // namespace game2::testing
