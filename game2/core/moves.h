// SPDX-License-Identifier: GPL-3.0-or-later
// The player's moves: picking a card up, judging a drop on a target place,
// carrying it out, putting the card back, and the one-level undo.
//
// The window finds the place under the mouse and asks here: what would
// move, whether it fits, whether it is refused for capacity. It shows the
// verdict and reports the move; it decides no fit of its own.
#pragma once

#include "game2/core/place.h"
#include "game2/core/rules.h"
#include "game2/core/table.h"

#include <string>

namespace game2 {

// ---- picking up and putting back ----

// Takes the undo copy, then marks the card selected: a Room's card
// (kind Room) or the last card of a Column (kind Column, its last slot).
// False when there is no such card to pick up; nothing changes then.
bool SelectCard(Table& table, Selection kind, int place);

// The card held goes back to its normal look; the selection ends.
void Deselect(Table& table);

// ---- judging a drop ----

enum class TargetKind { FreeRoom, Pile, Column, EmptyColumn };

struct DropTarget {
    TargetKind kind = TargetKind::Column;
    int index = 0; // Room, Pile or Column number
};

enum class DropFit {
    No,              // silent: nothing moves, the card stays selected
    Fits,            // the move can be made
    RefusedCapacity, // "Number of cards permitted to move: only %d."
};

struct DropVerdict {
    DropFit fit = DropFit::No;
    int cards = 0;               // cards that would move (0: no card fits the target; a silent
                                 // refusal may still name the fitting count, as for a full Column)
    int measured = 0;            // the run the measuring found, before an empty Column's cut
    int capacity = 0;            // with RefusedCapacity: the count for the message
    bool overCapacity = false;   // a Deck longer than free places allow
    bool askMoreThanOne = false; // into an empty Column: ask before moving `cards`
};

// What a drop of the selected card on `target` would do. For a Column the
// measuring reports to `trace` as it goes.
DropVerdict JudgeDrop(const Table& table, DropTarget target, TransferTrace* trace = nullptr);

// ---- a drop named by its place ----

enum class PlaceDropKind {
    Nothing,      // no target there for the card held (an occupied Room, a Room for an Ace)
    SelectedCard, // the place of the card held: a second release there puts it back
    Target,       // a target place, judged in `verdict`
};

struct PlaceDrop {
    PlaceDropKind kind = PlaceDropKind::Nothing;
    DropTarget target;
    DropVerdict verdict;
};

// What a drop of the selected card on `place` would do, whatever named the
// place: the mouse, the keyboard or a hint.
PlaceDrop JudgeDropOn(const Table& table, Place place, TransferTrace* trace = nullptr);

// ---- carrying it out ----

// The kinds of move, each with its own report.
enum class MoveKind {
    RoomToFreeRoom,
    DeckToFreeRoom,
    RoomToPile,
    DeckToPile,
    RoomToColumn,
    DeckToColumn,      // one card of a Column onto a Column
    DeckCardsToColumn, // several cards onto an occupied Column
    RoomToEmptyColumn,
    DeckToEmptyColumn, // one card of a Column into an empty Column
    DeckCardsToEmptyColumn,
};

enum class MoveResult {
    Moved,           // the table changed
    RefusedCapacity, // the refusal message is due and the selection ends
    NotAllowed,      // silent: nothing changed, the card stays selected
};

struct MoveOutcome {
    MoveResult result = MoveResult::NotAllowed;
    MoveKind kind = MoveKind::RoomToFreeRoom; // with Moved
    int capacity = 0;                         // with RefusedCapacity: the count for the message
    std::string statusText;                   // with Moved: the move report
    bool requestsAutoTransfer = false;        // the move ended the hold on automatic transfer
};

// Carries out the drop of the selected card on `target` with `cards` cards
// (JudgeDrop's count; into an empty Column the count the player agreed
// to, at most the judged one). A refusal puts the card back to its normal
// look. The selection itself is ended by the caller.
MoveOutcome CarryOutDrop(Table& table, const CardLayout& layout, DropTarget target, int cards);

// The whole move at once, for callers that show nothing (a hint's plan, a
// replay): picks up the card at `from` and drops `cards` cards on `to`, as
// the player does with that answer to "Move more than one card ?". False,
// with the table as it was but for the undo copy, when the move is not one
// the rules allow.
bool PlayMove(Table& table, const CardLayout& layout, Place from, Place to, int cards);

// ---- undo ----

// Copies the Columns, Rooms, Piles, OnPile, NextRank and CardsLeft.
void TakeUndoCopy(Table& table);

// Puts the copy back, holds the automatic transfer and marks everything for
// repainting. False (and nothing changes) when there is no copy to restore
// or no game is running.
bool RestoreUndoCopy(Table& table);

} // namespace game2
