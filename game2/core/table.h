// SPDX-License-Identifier: GPL-3.0-or-later
// The card table as a value: Columns, Rooms, Piles, what is on the Piles,
// the selection, the undo copy and the repaint marks. The main window owns
// one; a test, a benchmark or a trial scan can hold as many as it likes.
// Every rule of the game takes the table it works on by reference.
#pragma once

#include "game2/core/cards.h"

#include <cstdint>

namespace game2 {

constexpr int ColumnCount = 8;
constexpr int RoomCount = 4;
constexpr int PileCount = 4;
constexpr int ColumnSlots = 18; // slots 0..17; slot 18 means "empty Column" to the rules
constexpr int EmptyColumnSlot = 18;
constexpr int RankCompleteMark = 4; // OnPile[rank][4]: all four cards of the rank are up

// The suits of the Piles, left to right, until the player picks another
// order: Hearts, Diamonds, Spades, Clubs.
inline constexpr int DefaultPileSuits[PileCount] = {0, 1, 2, 3};

// How the painter draws a place next.
enum class DrawMode : int {
    Normal = 0,   // the card's face
    Raw = 1,      // `card` is a picture number (empty Pile pictures)
    Selected = 2, // the face inverted
    Erase = 4,    // fill with the table colour
};

// What the player holds: nothing, a Room's card or a Column's last card.
enum class Selection : int { None = 0, Room = 1, Column = 2 };

// A Room or a Pile (a Pile keeps only its top card).
struct PlaceRec {
    std::uint8_t occupied = 0;
    int x = 0;
    int y = 0;
    int card = 0;
    DrawMode drawMode = DrawMode::Normal;
};

// A Column: slot 0 is the first card dealt, the highest occupied slot is
// the exposed last card.
struct ColumnRec {
    std::uint8_t occupied[ColumnSlots] = {};
    int x[ColumnSlots] = {};
    int y[ColumnSlots] = {};
    int card[ColumnSlots] = {};
    DrawMode drawMode[ColumnSlots] = {};
};

// Where the places of the table lie: the card size and the spacing that
// every deal and every move writes into the place records. The window
// computes it from the card size setting.
struct CardLayout {
    int CardWidth = 72;
    int CardHeight = 96;
    int LeftMargin = 8;
    int TopMargin = 8;
    int ColumnGap = 12;
    int CardOverlap = 18;
    int PilesLeft = 375;

    int ColumnX(int column) const { return LeftMargin - 1 + column * (CardWidth + ColumnGap); }
    int SlotY(int slot) const { return 2 * LeftMargin + CardHeight + slot * CardOverlap; }
    int RoomX(int room) const { return LeftMargin + 1 + room * CardWidth; }
    int PileX(int pile) const { return PilesLeft + 1 + pile * CardWidth; }
    int RowY() const { return TopMargin + 1; }
};

// The copy of the table taken when the player picks up a card; undo puts
// it back.
struct UndoCopy {
    ColumnRec Columns[ColumnCount];
    PlaceRec Rooms[RoomCount];
    PlaceRec Piles[PileCount];
    std::uint8_t OnPile[RankCount][5] = {};
    int NextRank = 1;
    int CardsLeft = 0;
};

struct Table {
    // --- the cards ---
    ColumnRec Columns[ColumnCount];
    PlaceRec Rooms[RoomCount];
    PlaceRec Piles[PileCount];
    std::uint8_t OnPile[RankCount][5] = {}; // [rank][suit]; [rank][4] marks the rank complete
    // the suit each Pile takes in this game, and the picture it shows empty
    int PileSuit[PileCount] = {DefaultPileSuits[0], DefaultPileSuits[1], DefaultPileSuits[2], DefaultPileSuits[3]};
    int EmptyPilePicture[PileCount] = {
        EmptyPilePictureFor(DefaultPileSuits[0]), EmptyPilePictureFor(DefaultPileSuits[1]),
        EmptyPilePictureFor(DefaultPileSuits[2]), EmptyPilePictureFor(DefaultPileSuits[3])};
    int DealOrder[52] = {};
    int CardsLeft = 0;   // cards not on a Pile
    int NextRank = 1;    // the rank besides Aces that may go up by itself; 13: won
    int DeepestSlot = 0; // deepest exposed Column slot seen in this game

    // --- the game ---
    bool GameRunning = false;
    bool GameDealt = false;
    bool AutoTransferHeld = true; // no automatic transfer until a player move asks for it

    // --- the undo copy ---
    UndoCopy Saved;
    bool UndoSaved = false;

    // --- the selection ---
    Selection SelectState = Selection::None;
    int SelectedPlace = 0; // Room or Column index
    int SelectedSlot = 0;  // slot in the Column; 0 for a Room
    int SelectedCard = 0;

    // --- repaint marks ---
    bool ColumnChanged[ColumnCount] = {};
    bool RoomsChanged = false;
    bool PilesChanged = false;
    bool FullRepaint = true;
    bool PaintSuspended = false;

    // --- the shuffle's random-number generator ---
    std::uint32_t RandomState = 0;
};

// Empties the table and places the Rooms and Piles by `layout`. Leaves
// DealOrder, CardsLeft, the Pile suits and the game flags alone.
void ClearTable(Table& table, const CardLayout& layout);

// The suit order of the Piles for the coming game, and their empty pictures.
void SetPileSuits(Table& table, const int (&suits)[PileCount]);

int CountFreeRooms(const Table& table);
int CountEmptyColumns(const Table& table);

// Highest occupied slot of a Column, or -1 when it is empty.
int LastSlot(const Table& table, int column);

// All four Kings are on the Piles: NextRank has gone past the last rank.
constexpr bool WonAtRank(int nextRank) { return nextRank >= RankCount; }
inline bool IsWon(const Table& table) { return WonAtRank(table.NextRank); }

// Where Column `column` begins: the position its slot 0 kept from the deal,
// or the layout's place for a Column that never held a card.
struct Position {
    int x = 0;
    int y = 0;
};
Position ColumnOrigin(const Table& table, const CardLayout& layout, int column);

// A dealt game begins: no undo copy, no automatic transfer before the
// player's first move, nothing on the Piles and NextRank 1.
void BeginGame(Table& table);

// Every Column, the Rooms and the Piles are to be drawn again.
void MarkAllChanged(Table& table);

} // namespace game2
