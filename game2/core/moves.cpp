#include "game2/core/moves.h"

#include "game2/core/rules.h"
#include "game2/core/table_state.h"

#include <cstdio>
#include <utility>

namespace game2 {

namespace {

bool IsAce(int card) { return CardRank(card) == 0; }

// The selection must name a card that is really there and can be picked
// up: an occupied Room, or the exposed card of a Column.
bool SelectionHolds()
{
    if (G.SelectState == 1) {
        if (G.SelectedPlace < 0 || G.SelectedPlace >= RoomCount)
            return false;
        const PlaceRec& room = G.Rooms[G.SelectedPlace];
        return room.occupied && room.card == G.SelectedCard;
    }
    if (G.SelectState == 2) {
        if (G.SelectedPlace < 0 || G.SelectedPlace >= ColumnCount)
            return false;
        const int s = G.SelectedSlot;
        return s >= 0 && s == LastSlot(G.SelectedPlace) && G.Columns[G.SelectedPlace].card[s] == G.SelectedCard;
    }
    return false;
}

bool FromRoom() { return G.SelectState == 1; }

std::string NamedCard(const char* pattern, int card)
{
    const CardNamePair name = CardName(card);
    char text[96];
    std::snprintf(text, sizeof text, pattern, name.rank, name.suit);
    return text;
}

std::string CountedCards(const char* pattern, int n)
{
    char text[96];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

MoveOutcome Moved(int panel, std::string text, bool autoTransfer)
{
    MoveOutcome out;
    out.result = MoveResult::Moved;
    out.statusPanel = panel;
    out.statusText = std::move(text);
    out.requestsAutoTransfer = autoTransfer;
    if (autoTransfer)
        G.AutoTransferHeld = false;
    return out;
}

// The refusal that is shown to the player: the card is drawn unselected
// again because the selection ends.
MoveOutcome RefusedCapacity()
{
    MoveOutcome out;
    out.result = MoveResult::RefusedCapacity;
    out.capacity = TransferCapacity();
    G.Columns[G.SelectedPlace].drawMode[G.SelectedSlot] = DrawNormal;
    G.ColumnChanged[G.SelectedPlace] = 1;
    return out;
}

void VacateRoom(int room)
{
    G.Rooms[room].occupied = 0;
    G.Rooms[room].drawMode = DrawErase;
}

void VacateSlot(int column, int slot)
{
    G.Columns[column].occupied[slot] = 0;
    G.Columns[column].drawMode[slot] = DrawErase;
    G.ColumnChanged[column] = 1;
}

// Takes the selected card away from its origin place.
void VacateOrigin()
{
    if (FromRoom())
        VacateRoom(G.SelectedPlace);
    else
        VacateSlot(G.SelectedPlace, G.SelectedSlot);
}

// Lays the bottom `n` cards of the origin into `column` from `firstSlot`
// on, the top card of the Deck first, each CardOverlap lower than the one
// before, and empties their origin places.
void LayCards(int column, int firstSlot, int x, int y, int n)
{
    ColumnRec& to = G.Columns[column];
    for (int i = 0; i < n; ++i) {
        const int slot = firstSlot + i;
        int card;
        if (FromRoom()) {
            card = G.Rooms[G.SelectedPlace].card;
            VacateRoom(G.SelectedPlace);
        } else {
            const int fromSlot = G.SelectedSlot - (n - 1) + i;
            card = G.Columns[G.SelectedPlace].card[fromSlot];
            VacateSlot(G.SelectedPlace, fromSlot);
        }
        to.occupied[slot] = 1;
        to.x[slot] = x;
        to.y[slot] = y + i * G.CardOverlap;
        to.card[slot] = card;
        to.drawMode[slot] = DrawNormal;
    }
    G.ColumnChanged[column] = 1;
}

} // namespace

MoveOutcome MoveToFreeRoom(int room)
{
    if (room < 0 || room >= RoomCount || G.Rooms[room].occupied || !SelectionHolds() || IsAce(G.SelectedCard))
        return {};
    const int card = G.SelectedCard;
    const bool fromRoom = FromRoom();
    VacateOrigin();
    PlaceRec& to = G.Rooms[room];
    to.occupied = 1;
    to.card = card;
    to.drawMode = DrawNormal;
    if (fromRoom)
        return Moved(1, NamedCard("Room -> free Room:  %s of %s", card), false);
    return Moved(1, NamedCard("Deck -> free Room:  %s of %s", card), true);
}

MoveOutcome MoveToPile(int pile)
{
    if (!SelectionHolds() || !PileAccepts(pile, G.SelectedCard))
        return {};
    const int card = G.SelectedCard;
    const bool fromRoom = FromRoom();
    VacateOrigin();
    PlaceRec& to = G.Piles[pile];
    to.occupied = 1;
    to.card = card;
    to.drawMode = DrawNormal;
    G.OnPile[CardRank(card)][CardSuit(card)] = 1;
    --G.CardsLeft;
    if (fromRoom)
        return Moved(2, NamedCard("Room -> Pile: %s of %s", card), true);
    return Moved(2, NamedCard("Deck -> Pile:  %s of %s", card), true);
}

MoveOutcome MoveToColumn(int column, int n)
{
    if (column < 0 || column >= ColumnCount || !SelectionHolds())
        return {};
    const int target = LastSlot(column);
    // The count must be the one the rules give for this target, so that
    // only a real run that fits is ever moved.
    if (target < 0 || n < 1 || MeasureTransfer(column, target) != n)
        return {};
    const ColumnRec& to = G.Columns[column];
    const int card = G.SelectedCard;

    if (FromRoom()) {
        // A Room card has no message to show: a full Column just does not take it.
        if (target >= ColumnSlots - 1)
            return {};
        LayCards(column, target + 1, to.x[target], to.y[target] + G.CardOverlap, 1);
        return Moved(2, NamedCard("Room -> Column:  %s of %s", card), true);
    }

    if (target + n >= ColumnSlots || (n > 1 && n > TransferCapacity()))
        return RefusedCapacity();
    LayCards(column, target + 1, to.x[target], to.y[target] + G.CardOverlap, n);
    if (n == 1)
        return Moved(2, NamedCard("Deck -> Column:  %s of %s", card), true);
    return Moved(2, CountedCards("Deck -> Column:  %d cards", n), true);
}

EmptyColumnPlan PlanEmptyColumnMove(int column)
{
    EmptyColumnPlan plan;
    if (column < 0 || column >= ColumnCount || G.Columns[column].occupied[0] || !SelectionHolds())
        return plan;
    plan.n = MeasureTransfer(column, EmptyColumnSlot);
    // The target itself is one of the empty Columns counted here.
    const int room = CountFreeRooms() + CountEmptyColumns();
    if (plan.n > room)
        plan.n = room;
    plan.askMoreThanOne = plan.n > 1;
    return plan;
}

MoveOutcome MoveToEmptyColumn(int column, int n)
{
    const EmptyColumnPlan plan = PlanEmptyColumnMove(column);
    if (n < 1 || n > plan.n)
        return {};
    const ColumnRec& to = G.Columns[column];
    // A Column keeps the position of its slot 0 from the deal; a table that
    // was never dealt into has none stored, and then the geometry gives the
    // same place.
    int x = to.x[0];
    int y = to.y[0];
    if (x == 0 && y == 0) {
        x = ColumnX(column);
        y = SlotY(0);
    }
    const int card = G.SelectedCard;
    const bool fromRoom = FromRoom();
    LayCards(column, 0, x, y, n);
    if (fromRoom)
        return Moved(2, NamedCard("Room -> Column:  %s of %s", card), false);
    if (n == 1)
        return Moved(2, NamedCard("Deck -> Column:  %s of %s", card), false);
    return Moved(2, CountedCards("Deck -> empty Column:  %d cards", n), false);
}

} // namespace game2
