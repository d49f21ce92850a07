/*
 * Holds the process-wide GameState G and the helpers over it: resetting it, clearing the table,
 * counting free Rooms and empty Columns, and the x and y of Column slots. ClearTable places Rooms
 * and Piles by the margins, card width and PilesLeft that G holds at the call, so it follows
 * whatever geometry was last computed.
 */
#include "game2/core/table_state.h"

#include <cstring>

namespace game2 {

GameState G;

// The table arrays have no initialisers, so they are zeroed here; with every occupied flag at 0,
// each place starts empty.
GameState::GameState()
{
    std::memset(Columns, 0, sizeof Columns);
    std::memset(Rooms, 0, sizeof Rooms);
    std::memset(Piles, 0, sizeof Piles);
    std::memset(OnPile, 0, sizeof OnPile);
    std::memset(DealOrder, 0, sizeof DealOrder);
    std::memset(SavedColumns, 0, sizeof SavedColumns);
    std::memset(SavedRooms, 0, sizeof SavedRooms);
    std::memset(SavedPiles, 0, sizeof SavedPiles);
    std::memset(SavedOnPile, 0, sizeof SavedOnPile);
    std::memset(ColumnChanged, 0, sizeof ColumnChanged);
    for (int i = 0; i < PileCount; ++i)
        EmptyPilePicture[i] = EmptyPilePictureFor(PileSuit[i]);
}

void ResetGameState() { G = GameState(); }

void ClearTable()
{
    G.SelectState = 0;
    std::memset(G.OnPile, 0, sizeof G.OnPile);
    std::memset(G.Columns, 0, sizeof G.Columns);
    std::memset(G.SavedColumns, 0, sizeof G.SavedColumns);
    for (int& changed : G.ColumnChanged)
        changed = 1;
    std::memset(G.Rooms, 0, sizeof G.Rooms);
    std::memset(G.SavedRooms, 0, sizeof G.SavedRooms);
    for (int i = 0; i < RoomCount; ++i) {
        // With the default sizes, the Rooms lie at x 9, 81, 153 and 225, all at y 9.
        G.Rooms[i].x = G.LeftMargin + 1 + i * G.CardWidth;
        G.Rooms[i].y = G.TopMargin + 1;
    }
    std::memset(G.Piles, 0, sizeof G.Piles);
    std::memset(G.SavedPiles, 0, sizeof G.SavedPiles);
    for (int i = 0; i < PileCount; ++i) {
        G.Piles[i].x = G.PilesLeft + 1 + i * G.CardWidth;
        G.Piles[i].y = G.TopMargin + 1;
    }
}

int CountFreeRooms()
{
    int free = 0;
    for (const PlaceRec& room : G.Rooms)
        if (room.occupied == 0)
            ++free;
    return free;
}

int CountEmptyColumns()
{
    int empty = 0;
    for (const ColumnRec& column : G.Columns)
        if (column.occupied[0] == 0)
            ++empty;
    return empty;
}

int LastSlot(int column)
{
    for (int s = ColumnSlots - 1; s >= 0; --s)
        if (G.Columns[column].occupied[s])
            return s;
    return -1;
}

// With the default sizes, Column 2 starts at x 8 - 1 + 2 * 84 = 175.
int ColumnX(int column) { return G.LeftMargin - 1 + column * (G.CardWidth + G.ColumnGap); }

// With the default sizes, slot 3 lies at y 16 + 96 + 3 * 18 = 166.
int SlotY(int slot) { return 2 * G.LeftMargin + G.CardHeight + slot * G.CardOverlap; }

} // namespace game2
