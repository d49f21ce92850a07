// The table: Columns, Rooms, Piles, the selection, the repaint marks and
// the geometry that places every card. One game at a time, so the state
// is process-wide (`G`), touched only from the user-interface thread.
#pragma once

#include "game2/core/cards.h"
#include "game2/core/settings_fields.h"

#include <cstdint>

namespace game2 {

constexpr int ColumnCount = 8;
constexpr int RoomCount = 4;
constexpr int PileCount = 4;
constexpr int ColumnSlots = 18; // slots 0..17; slot 18 means "empty Column" to the rules
constexpr int EmptyColumnSlot = 18;

// How the painter draws a place next.
enum DrawMode : int {
    DrawNormal = 0,   // the card's face
    DrawRaw = 1,      // `card` is a picture number (empty Pile pictures)
    DrawSelected = 2, // the face inverted
    DrawErase = 4,    // fill with the table colour
};

// A Room or a Pile (a Pile keeps only its top card).
struct PlaceRec {
    std::uint8_t occupied;
    int x;
    int y;
    int card;
    int drawMode;
};

// A Column: slot 0 is the first card dealt, the highest occupied slot is
// the exposed last card.
struct ColumnRec {
    std::uint8_t occupied[ColumnSlots];
    int x[ColumnSlots];
    int y[ColumnSlots];
    int card[ColumnSlots];
    int drawMode[ColumnSlots];
};

struct GameState : SettingsFields {
    // --- geometry (computed when the main window is built) ---
    int ScreenHeight = 0;
    int ScreenClass = 0; // 0 below 600 lines, 1 for 600..767, 2 from 768
    unsigned TableColor = 0x009900; // 0xRRGGBB
    int CardWidth = 72;
    int CardHeight = 96;
    int LeftMargin = 8;
    int TopMargin = 8;
    int ButtonGap = 17;
    int ColumnGap = 12;
    int CardOverlap = 18;
    int RowWidth = 292;
    int TopBandHeight = 112;
    int TableWidth = 675;
    int TableHeight = 0;
    int SideAreaWidth = 0;
    int SideAreaHeight = 0;
    int PilesLeft = 375;
    int InfoPanelLeft = 6;
    int InfoPanelTop = 535;
    int InfoPanelRows = 14;
    int MoveDelay = 3; // 11 - SpeedSlider, pause factor of the card flight

    // --- the table ---
    ColumnRec Columns[ColumnCount];
    PlaceRec Rooms[RoomCount];
    PlaceRec Piles[PileCount];
    std::uint8_t OnPile[13][5]; // [rank][suit]; [rank][4] marks the rank complete
    int EmptyPilePicture[PileCount];
    int DealOrder[52];
    int CardsLeft = 0;
    int NextRank = 1;
    int DeepestSlot = 0;

    // --- the undo snapshot ---
    ColumnRec SavedColumns[ColumnCount];
    PlaceRec SavedRooms[RoomCount];
    PlaceRec SavedPiles[PileCount];
    std::uint8_t SavedOnPile[13][5];
    int SavedNextRank = 1;
    int SavedCardsLeft = 0;
    bool UndoSaved = false;
    bool UndoEnabled = false;

    // --- game flags ---
    bool GameRunning = false;
    bool GameDealt = false;
    bool AutoTransferHeld = true;

    // --- the selection ---
    int SelectState = 0; // 0 none, 1 a Room card, 2 a Column card
    int SelectedPlace = 0;
    int SelectedSlot = 0;
    int SelectedCard = 0;

    // --- trial origin judged by ProbeTransfer (the next-move check) ---
    int ShownMoveKind = 0; // 1 a Room card, 2 a Column's exposed card
    int ShownMoveFrom = 0; // Room or Column index
    int ShownMoveSlot = 0; // slot of the trial card; 0 for a Room
    int ShownMoveCard = 0;

    // --- the shuffle's random-number generator ---
    std::uint32_t RandomState = 0;

    // --- repaint marks ---
    int ColumnChanged[ColumnCount];
    bool RoomsChanged = false;
    bool PilesChanged = false;
    bool FullRepaint = true;
    bool PaintSuspended = false;

    GameState();
};

// The one game of the process.
extern GameState G;

// Back to the state of a freshly started process (for tests and start-up).
void ResetGameState();

// Empties the table and places the Rooms and Piles (their positions come
// from the geometry). Leaves DealOrder, CardsLeft and the game flags alone.
void ClearTable();

int CountFreeRooms();
int CountEmptyColumns();

// Highest occupied slot of a Column, or -1 when it is empty.
int LastSlot(int column);

// Geometry of a Column slot.
int ColumnX(int column);
int SlotY(int slot);

} // namespace game2
