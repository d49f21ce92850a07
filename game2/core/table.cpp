// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/core/table.h"

namespace game2 {

void ClearTable(Table& table, const CardLayout& layout)
{
    // The selection goes, and every OnPile mark is cleared, the complete marks included.
    table.SelectState = Selection::None;
    for (auto& rank : table.OnPile)
        for (auto& mark : rank)
            mark = 0;
    for (int k = 0; k < ColumnCount; ++k) {
        // The undo copy is emptied along with the live Columns. Column positions are left at 0,0,
        // which ColumnOrigin reads as "take the layout's place".
        table.Columns[k] = ColumnRec{};
        table.Saved.Columns[k] = ColumnRec{};
        // Only the Columns are marked for repaint here. RoomsChanged and PilesChanged are left
        // alone.
        table.ColumnChanged[k] = true;
    }
    for (int i = 0; i < RoomCount; ++i) {
        table.Rooms[i] = PlaceRec{};
        table.Saved.Rooms[i] = PlaceRec{};
        // Rooms and Piles share one row. With the default layout, Room 1 lies at x 81 (8 + 1 + 72)
        // and Pile 0 at x 376.
        table.Rooms[i].x = layout.RoomX(i);
        table.Rooms[i].y = layout.RowY();
    }
    for (int i = 0; i < PileCount; ++i) {
        table.Piles[i] = PlaceRec{};
        table.Saved.Piles[i] = PlaceRec{};
        table.Piles[i].x = layout.PileX(i);
        table.Piles[i].y = layout.RowY();
    }
}

void SetPileSuits(Table& table, const int (&suits)[PileCount])
{
    for (int i = 0; i < PileCount; ++i) {
        table.PileSuit[i] = suits[i];
        table.EmptyPilePicture[i] = EmptyPilePictureFor(suits[i]);
    }
}

int CountFreeRooms(const Table& table)
{
    int free = 0;
    for (const PlaceRec& room : table.Rooms)
        if (room.occupied == 0)
            ++free;
    return free;
}

int CountEmptyColumns(const Table& table)
{
    int empty = 0;
    for (const ColumnRec& column : table.Columns)
        if (column.occupied[0] == 0)
            ++empty;
    return empty;
}

int LastSlot(const Table& table, int column)
{
    // The scan runs from the top slot down, so it finds the highest occupied slot even if there
    // are holes below it.
    for (int s = ColumnSlots - 1; s >= 0; --s)
        if (table.Columns[column].occupied[s])
            return s;
    return -1;
}

Position ColumnOrigin(const Table& table, const CardLayout& layout, int column)
{
    const ColumnRec& c = table.Columns[column];
    // A slot-0 position of 0,0 means the Column was never placed, and the layout's position is
    // used instead.
    if (c.x[0] == 0 && c.y[0] == 0)
        return {layout.ColumnX(column), layout.SlotY(0)};
    return {c.x[0], c.y[0]};
}

void BeginGame(Table& table)
{
    table.UndoSaved = false;
    table.AutoTransferHeld = true;
    table.PaintSuspended = false;
    for (auto& rank : table.OnPile)
        for (auto& mark : rank)
            mark = 0;
    // NextRank 1 lets the Twos, besides Aces, go up by themselves first.
    table.NextRank = 1;
}

void MarkAllChanged(Table& table)
{
    for (bool& changed : table.ColumnChanged)
        changed = true;
    table.RoomsChanged = true;
    table.PilesChanged = true;
}

} // namespace game2
