// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/core/next_moves.h"

#include "game2/core/rules.h"

namespace game2 {

namespace {

// One pair found: counted, and remembered as the category's latest.
void Count(CategoryFindings& c, int from, int to)
{
    // Every pair adds to the count, but `found` is overwritten, so it ends as the last pair in
    // scan order; the +1 gives the 1-based numbers the panel shows.
    ++c.count;
    c.found = {from + 1, to + 1};
}

MoveLight LightFor(bool any) { return any ? MoveLight::Green : MoveLight::Red; }

void ScanRoomToPile(const Table& t, CategoryFindings& c)
{
    c.origins = RoomCount;
    for (int i = 0; i < RoomCount; ++i) {
        bool any = false;
        // An empty Room finds nothing and gets a Red light.
        if (t.Rooms[i].occupied)
            for (int p = 0; p < PileCount; ++p)
                if (PileAccepts(t, p, t.Rooms[i].card)) {
                    Count(c, i, p);
                    any = true;
                }
        c.lights[i] = LightFor(any);
    }
}

void ScanRoomToDeck(const Table& t, const int (&last)[ColumnCount], CategoryFindings& c)
{
    c.origins = RoomCount;
    for (int i = 0; i < RoomCount; ++i) {
        bool any = false;
        if (t.Rooms[i].occupied) {
            // The trial describes the Room card as if it were picked up, so ProbeTransfer can test
            // a target without changing the table; a nonzero result means the target takes it.
            const MoveOrigin trial{Selection::Room, i, 0, t.Rooms[i].card};
            for (int k = 0; k < ColumnCount; ++k)
                if (last[k] >= 0 && ProbeTransfer(t, trial, k, last[k]) != 0) {
                    Count(c, i, k);
                    any = true;
                }
        }
        c.lights[i] = LightFor(any);
    }
}

void ScanDeckToPile(const Table& t, const int (&last)[ColumnCount], CategoryFindings& c)
{
    c.origins = ColumnCount;
    for (int k = 0; k < ColumnCount; ++k) {
        if (last[k] < 0) {
            // An empty Column has no exposed card, so it gets the Square and no Pile is tried.
            c.lights[k] = MoveLight::Square;
            continue;
        }
        bool any = false;
        const int exposed = t.Columns[k].card[last[k]];
        for (int p = 0; p < PileCount; ++p)
            if (PileAccepts(t, p, exposed)) {
                Count(c, k, p);
                any = true;
            }
        c.lights[k] = LightFor(any);
    }
}

// A run counts only when the free places can carry it: one card, plus one
// per free Room and empty Column.
//
// Every card of an ordered run is higher than the exposed card at its
// bottom, so a target no higher than the exposed card takes nothing from
// the run; such a pair is passed over without walking the run.
void ScanColumnToColumn(const Table& t, const int (&last)[ColumnCount], int capacity, CategoryFindings& c)
{
    c.origins = ColumnCount;
    for (int l = 0; l < ColumnCount; ++l) {
        if (last[l] < 0) {
            c.lights[l] = MoveLight::Square;
            continue;
        }
        bool any = false;
        const int exposed = t.Columns[l].card[last[l]];
        const MoveOrigin trial{Selection::Column, l, last[l], exposed};
        for (int m = 0; m < ColumnCount; ++m) {
            // The own Column, empty Columns and targets not ranked above the exposed card are
            // skipped: with an exposed 5, a target showing a 5 or a 3 is passed over without
            // probing.
            if (m == l || last[m] < 0 || CardRank(t.Columns[m].card[last[m]]) <= CardRank(exposed))
                continue;
            const int v = ProbeTransfer(t, trial, m, last[m]);
            // The probed run must also fit the capacity from free Rooms and empty Columns, or the
            // pair is not counted.
            if (v != 0 && WithinCapacity(v, capacity)) {
                Count(c, l, m);
                any = true;
            }
        }
        c.lights[l] = LightFor(any);
    }
}

} // namespace

NextMoveCheck ScanNextMoves(const Table& table)
{
    NextMoveCheck check;
    if (table.SelectState != Selection::None) {
        // With a card held the table is not scanned and every category is left at its defaults.
        check.cardHeld = true;
        return check;
    }

    check.freeRooms = CountFreeRooms(table);
    check.emptyColumns = CountEmptyColumns(table);
    check.freePlaces = check.freeRooms + check.emptyColumns;
    for (int i = 0; i < RoomCount; ++i)
        check.roomOccupied[i] = table.Rooms[i].occupied != 0;

    int last[ColumnCount];
    for (int k = 0; k < ColumnCount; ++k)
        last[k] = LastSlot(table, k);

    ScanRoomToPile(table, check[MoveCategory::RoomToPile]);
    ScanRoomToDeck(table, last, check[MoveCategory::RoomToDeck]);
    ScanDeckToPile(table, last, check[MoveCategory::DeckToPile]);
    ScanColumnToColumn(table, last, TransferCapacity(check.freeRooms, check.emptyColumns),
                       check[MoveCategory::ColumnToColumn]);

    bool anyMove = false;
    // A category counts as having a move when its `found` names a pair.
    for (const CategoryFindings& c : check.categories)
        anyMove = anyMove || c.found.Any();

    // The game can only be over with no free place left; with free places `gameOver` stays false
    // and the remark is TakeYourPick while automatic transfer is held, None otherwise.
    if (check.freePlaces == 0) {
        check.gameOver = !anyMove;
        check.remark = anyMove ? MoveRemark::Pocket : MoveRemark::GameOver;
    } else if (table.AutoTransferHeld) {
        check.remark = MoveRemark::TakeYourPick;
    }
    return check;
}

} // namespace game2
