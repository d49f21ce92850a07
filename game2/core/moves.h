// Carrying out a drop of the selected card on a target place. Each call
// judges the move against the selection in G, changes the table when the
// move is allowed and tells the window what to show. The selection itself
// (SelectState, UndoEnabled) is ended by the caller.
#pragma once

#include <string>

namespace game2 {

enum class MoveResult {
    Moved,           // the table changed
    RefusedCapacity, // "Number of cards permitted to move: only %d." and the selection ends
    NotAllowed,      // silent: nothing changed, the card stays selected
};

struct MoveOutcome {
    MoveResult result = MoveResult::NotAllowed;
    int capacity = 0;       // with RefusedCapacity: the count for the refusal message
    int statusPanel = -1;   // status bar panel of statusText (1 or 2), -1 for none
    std::string statusText; // the move report, shown only while TransferInfo is on
    bool requestsAutoTransfer = false; // the move cleared AutoTransferHeld
};

// Onto a free Room (never an Ace).
MoveOutcome MoveToFreeRoom(int room);

// Onto a Pile that accepts the card.
MoveOutcome MoveToPile(int pile);

// Onto the last card of an occupied Column; `n` is what MeasureTransfer
// gave for that target. Checks the 18-slot limit and the capacity.
MoveOutcome MoveToColumn(int column, int n);

struct EmptyColumnPlan {
    int n = 0;                  // cards that may go (0: the Column takes nothing)
    bool askMoreThanOne = false; // ask "Move more than one card ?" first
};

// How many cards may go into the empty Column `column`: the run the
// selection brings, cut to free Rooms + empty Columns.
EmptyColumnPlan PlanEmptyColumnMove(int column);

// Moves the `n` bottom cards into the empty Column: the planned count
// after a Yes, 1 otherwise.
MoveOutcome MoveToEmptyColumn(int column, int n);

} // namespace game2
