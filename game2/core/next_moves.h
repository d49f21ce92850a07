// SPDX-License-Identifier: GPL-3.0-or-later
// The next-move check: after every change on the table, which moves are
// still possible one move ahead, and whether the game can go on.
//
// Four kinds of move are looked for: a Room card onto a Pile, a Room card
// onto the exposed card of a Column, the exposed card of a Column onto a
// Pile, and the exposed card of a Column (or an ordered run ending in it)
// onto the exposed card of another Column. Moves into a free Room or an
// empty Column are not searched: any free Room or empty Column keeps the
// game going by itself. The game is over when there is no free place and
// no move of any kind.
//
// The scan only reads the table. The window routine that runs it takes the
// table lock, keeps the findings (the Found pairs, the verdict) and, in the
// show-moves mode, draws them into the panel under the table.
#pragma once

#include "game2/core/table.h"

#include <cstdint>

namespace game2 {

// The kinds of move, in the order they are scanned.
enum class MoveCategory : int { RoomToPile = 0, RoomToDeck = 1, DeckToPile = 2, ColumnToColumn = 3 };
constexpr int MoveCategoryCount = 4;

// Place number of a Found pair that names no place.
constexpr int NoPlaceFound = 18;

// A move found: 1-based place numbers (Room 1..4, Column 1..8, Pile 1..4);
// NoPlaceFound in both when none was found.
struct FoundMove {
    int from = NoPlaceFound;
    int to = NoPlaceFound;
    bool Any() const { return from != NoPlaceFound; }
};

// The light of one origin in a category's row of the panel.
enum class MoveLight : std::uint8_t {
    Red,    // no move from this origin (an empty Room too)
    Green,  // at least one move from this origin
    Square, // an empty Column: an empty square instead of a light
};

// Everything one category shows.
struct CategoryFindings {
    // Number of (origin, target) pairs found. The panel shows it in place of
    // the category's fixed text only when it is above 0; a category that
    // finds nothing leaves the earlier count standing until the panel is
    // cleared.
    int count = 0;
    // The last pair found in scan order (origins ascending, targets
    // ascending).
    FoundMove found;
    // One light per origin: Rooms 0..3 for the Room categories, Columns 0..7
    // for the Column categories; `origins` tells how many are used.
    MoveLight lights[ColumnCount] = {};
    int origins = 0;
};

// The remark in the panel's "Comments & Hints" corner.
enum class MoveRemark {
    None,
    GameOver,     // "See you later, alligator." / "Or try your luck in a new game."
    Pocket,       // "Running into a pocket?"
    TakeYourPick, // "Nice day, to-day." / "Take your pick." (automatic transfer held)
};

struct NextMoveCheck {
    // The player holds a card: nothing was checked. The Found pairs, the
    // verdict and the panel keep what the last check left.
    bool cardHeld = false;

    CategoryFindings categories[MoveCategoryCount];

    // The "Free Rooms" boxes: which Rooms hold a card.
    bool roomOccupied[RoomCount] = {};

    int freeRooms = 0;
    int emptyColumns = 0;
    // Free Rooms plus empty Columns; a run longer than freePlaces + 1 is not
    // counted as a Column to Column move.
    int freePlaces = 0;

    MoveRemark remark = MoveRemark::None;

    // No free place and no move in any category: the game is lost.
    bool gameOver = false;

    const CategoryFindings& operator[](MoveCategory c) const { return categories[static_cast<int>(c)]; }
    CategoryFindings& operator[](MoveCategory c) { return categories[static_cast<int>(c)]; }
};

// One check of the table. The remark for a table with free places depends
// on whether automatic transfer is held (the start of a game, after an
// undo), read from the table.
NextMoveCheck ScanNextMoves(const Table& table);

} // namespace game2
