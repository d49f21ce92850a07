// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/core/moves.h"

#include <cstdio>
#include <utility>

namespace game2 {

namespace {

// The selection must name a card that is really there and can be picked
// up: an occupied Room, or the exposed card of a Column.
bool SelectionHolds(const Table& t)
{
    // A Room selection holds only while that Room is occupied and still has the card that was
    // picked up.
    if (t.SelectState == Selection::Room) {
        if (t.SelectedPlace < 0 || t.SelectedPlace >= RoomCount)
            return false;
        const PlaceRec& room = t.Rooms[t.SelectedPlace];
        return room.occupied && room.card == t.SelectedCard;
    }
    if (t.SelectState == Selection::Column) {
        if (t.SelectedPlace < 0 || t.SelectedPlace >= ColumnCount)
            return false;
        const int s = t.SelectedSlot;
        // A Column selection must still be the exposed card, at the Column's last slot, with the
        // same card; any change to the Column since the pick-up makes the drop silent.
        return s >= 0 && s == LastSlot(t, t.SelectedPlace) && t.Columns[t.SelectedPlace].card[s] == t.SelectedCard;
    }
    return false;
}

bool FromRoom(const Table& t) { return t.SelectState == Selection::Room; }

std::string CountedCards(const char* pattern, int n)
{
    char text[96];
    // `pattern` takes one %d; longer text is cut to the 95 characters the buffer holds.
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

// The moves that request automatic transfer end its hold.
bool RequestsAutoTransfer(MoveKind kind)
{
    // The move kind is reduced to three facts (from a Room, into a Room, into an empty Column),
    // and MoveEndsHold decides from those alone; DeckToPile and DeckToColumn set none of them.
    const bool fromRoom = kind == MoveKind::RoomToFreeRoom || kind == MoveKind::RoomToPile ||
        kind == MoveKind::RoomToColumn || kind == MoveKind::RoomToEmptyColumn;
    const bool toRoom = kind == MoveKind::RoomToFreeRoom || kind == MoveKind::DeckToFreeRoom;
    const bool toEmptyColumn = kind == MoveKind::RoomToEmptyColumn || kind == MoveKind::DeckToEmptyColumn ||
        kind == MoveKind::DeckCardsToEmptyColumn;
    return MoveEndsHold(fromRoom, toRoom, toEmptyColumn);
}

MoveOutcome Moved(Table& t, MoveKind kind, std::string text)
{
    MoveOutcome out;
    out.result = MoveResult::Moved;
    out.kind = kind;
    out.statusText = std::move(text);
    out.requestsAutoTransfer = RequestsAutoTransfer(kind);
    // Only a move that requests automatic transfer lifts the hold; any other move leaves
    // AutoTransferHeld as it was.
    if (out.requestsAutoTransfer)
        t.AutoTransferHeld = false;
    return out;
}

void VacateRoom(Table& t, int room)
{
    t.Rooms[room].occupied = 0;
    // The Erase look makes the next paint clear the card the Room held.
    t.Rooms[room].drawMode = DrawMode::Erase;
}

void VacateSlot(Table& t, int column, int slot)
{
    t.Columns[column].occupied[slot] = 0;
    t.Columns[column].drawMode[slot] = DrawMode::Erase;
    // The Column is marked changed, so the gap is repainted.
    t.ColumnChanged[column] = true;
}

// Takes the selected card away from its origin place.
void VacateOrigin(Table& t)
{
    if (FromRoom(t))
        VacateRoom(t, t.SelectedPlace);
    else
        VacateSlot(t, t.SelectedPlace, t.SelectedSlot);
}

// Lays the bottom `n` cards of the origin into `column` from `firstSlot`
// on, the top card of the Deck first, each CardOverlap lower than the one
// before, and empties their origin places.
void LayCards(Table& t, int overlap, int column, int firstSlot, Position at, int n)
{
    // For a Column origin the n cards moved are the run ending at SelectedSlot: with SelectedSlot
    // 7 and n 3, slots 5, 6 and 7 go to firstSlot, firstSlot + 1 and firstSlot + 2, keeping their
    // order.
    ColumnRec& to = t.Columns[column];
    for (int i = 0; i < n; ++i) {
        const int slot = firstSlot + i;
        int card;
        if (FromRoom(t)) {
            card = t.Rooms[t.SelectedPlace].card;
            VacateRoom(t, t.SelectedPlace);
        } else {
            const int fromSlot = t.SelectedSlot - (n - 1) + i;
            card = t.Columns[t.SelectedPlace].card[fromSlot];
            VacateSlot(t, t.SelectedPlace, fromSlot);
        }
        to.occupied[slot] = 1;
        to.x[slot] = at.x;
        // Each card keeps the x of `at` and lies i overlaps lower, so the first card lands exactly
        // at `at`.
        to.y[slot] = at.y + i * overlap;
        to.card[slot] = card;
        to.drawMode[slot] = DrawMode::Normal;
    }
    t.ColumnChanged[column] = true;
}

DropVerdict JudgeFreeRoom(const Table& t, int room)
{
    DropVerdict v;
    // An index out of range, an occupied Room, or a card RoomTakes refuses all give the default
    // verdict: No, with no cards.
    if (room < 0 || room >= RoomCount || t.Rooms[room].occupied || !RoomTakes(t.SelectedCard))
        return v;
    v.fit = DropFit::Fits;
    v.cards = v.measured = 1;
    return v;
}

DropVerdict JudgePile(const Table& t, int pile)
{
    DropVerdict v;
    // A Pile takes exactly one card; PileAccepts alone decides whether this one fits.
    if (!PileAccepts(t, pile, t.SelectedCard))
        return v;
    v.fit = DropFit::Fits;
    v.cards = v.measured = 1;
    return v;
}

DropVerdict JudgeColumn(const Table& t, int column, TransferTrace* trace)
{
    DropVerdict v;
    if (column < 0 || column >= ColumnCount)
        return v;
    const int target = LastSlot(t, column);
    // An empty Column has no last slot and is judged by JudgeEmptyColumn instead.
    if (target < 0)
        return v;
    // The measured run is kept even when the drop is then refused, so the verdict can name the
    // fitting count.
    v.cards = MeasureTransfer(t, column, target, trace);
    v.measured = v.cards;
    if (v.cards == 0)
        return v;
    // A Room card skips the capacity rule: a full Column leaves the fit at No, with `cards` still
    // set, and no message.
    if (FromRoom(t)) {
        // A Room card has no message to show: a full Column just does not take it.
        if (ColumnHolds(target, 1))
            v.fit = DropFit::Fits;
        return v;
    }
    // A Column run is refused for capacity, with the count for the message, when the free places
    // cannot carry it or the target Column has no slots left for it.
    const int capacity = TransferCapacity(t);
    v.overCapacity = !WithinCapacity(v.cards, capacity);
    if (!ColumnHolds(target, v.cards) || v.overCapacity) {
        v.fit = DropFit::RefusedCapacity;
        v.capacity = capacity;
    } else {
        v.fit = DropFit::Fits;
    }
    return v;
}

DropVerdict JudgeEmptyColumn(const Table& t, int column, TransferTrace* trace)
{
    DropVerdict v;
    if (column < 0 || column >= ColumnCount || t.Columns[column].occupied[0])
        return v;
    v.cards = MeasureTransfer(t, column, EmptyColumnSlot, trace);
    v.measured = v.cards;
    if (v.cards == 0)
        return v;
    // CardsIntoEmptyColumn cuts the run by the free Rooms and empty Columns left; `measured` keeps
    // the uncut length.
    v.cards = CardsIntoEmptyColumn(v.cards, CountFreeRooms(t), CountEmptyColumns(t));
    v.fit = DropFit::Fits;
    // With more than one card possible, the caller asks the player how many to move before
    // CarryOutDrop.
    v.askMoreThanOne = v.cards > 1;
    return v;
}

} // namespace

bool SelectCard(Table& table, Selection kind, int place)
{
    // Only one card is held at a time: a second pick-up fails before anything changes.
    if (table.SelectState != Selection::None)
        return false;
    // A Room selection keeps slot 0.
    int slot = 0;
    if (kind == Selection::Column) {
        if (place < 0 || place >= ColumnCount)
            return false;
        slot = LastSlot(table, place);
        if (slot < 0)
            return false;
    } else if (kind == Selection::Room) {
        if (place < 0 || place >= RoomCount || !table.Rooms[place].occupied)
            return false;
    } else {
        // Selection::None is refused before the undo copy is taken, so a failed call leaves the
        // copy too.
        return false;
    }

    // The copy is taken before the card is marked, so undo brings the card
    // back in its normal look.
    TakeUndoCopy(table);

    if (kind == Selection::Column) {
        ColumnRec& column = table.Columns[place];
        column.drawMode[slot] = DrawMode::Selected;
        // Any repaint while the card is held draws it selected too.
        table.ColumnChanged[place] = true;
        table.SelectedCard = column.card[slot];
    } else {
        table.Rooms[place].drawMode = DrawMode::Selected;
        table.SelectedCard = table.Rooms[place].card;
    }
    // These three fields are what SelectionHolds checks again at every drop.
    table.SelectState = kind;
    table.SelectedPlace = place;
    table.SelectedSlot = slot;
    return true;
}

void Deselect(Table& table)
{
    // With no selection only the state is reset; a Room's look change marks the Rooms changed, a
    // Column's its own Column.
    if (table.SelectState == Selection::Room) {
        table.Rooms[table.SelectedPlace].drawMode = DrawMode::Normal;
        table.RoomsChanged = true;
    } else if (table.SelectState == Selection::Column) {
        table.Columns[table.SelectedPlace].drawMode[table.SelectedSlot] = DrawMode::Normal;
        table.ColumnChanged[table.SelectedPlace] = true;
    }
    table.SelectState = Selection::None;
}

DropVerdict JudgeDrop(const Table& table, DropTarget target, TransferTrace* trace)
{
    // A stale or absent selection gives the default verdict, No, for every target.
    if (!SelectionHolds(table))
        return {};
    switch (target.kind) {
    case TargetKind::FreeRoom: return JudgeFreeRoom(table, target.index);
    case TargetKind::Pile: return JudgePile(table, target.index);
    case TargetKind::Column: return JudgeColumn(table, target.index, trace);
    case TargetKind::EmptyColumn: return JudgeEmptyColumn(table, target.index, trace);
    }
    return {};
}

PlaceDrop JudgeDropOn(const Table& table, Place place, TransferTrace* trace)
{
    PlaceDrop drop;
    if (!SelectionHolds(table))
        return drop;
    const int i = place.index;
    switch (place.kind) {
    case PlaceKind::None: return drop;
    case PlaceKind::Room:
        // A card the Rooms do not take gets Nothing on any Room, even on the Room it was picked up
        // from.
        if (i < 0 || i >= RoomCount || !RoomTakes(table.SelectedCard))
            return drop;
        // An occupied Room is a target only when it is the held card's own Room, where a second
        // release puts the card back; otherwise the drop is Nothing.
        if (table.Rooms[i].occupied) {
            if (table.SelectState == Selection::Room && table.SelectedPlace == i)
                drop.kind = PlaceDropKind::SelectedCard;
            return drop;
        }
        drop.target = {TargetKind::FreeRoom, i};
        break;
    case PlaceKind::Pile: drop.target = {TargetKind::Pile, i}; break;
    case PlaceKind::Column: {
        if (i < 0 || i >= ColumnCount)
            return drop;
        const int last = LastSlot(table, i);
        if (last < 0) {
            drop.target = {TargetKind::EmptyColumn, i};
            break;
        }
        // Dropping on the held card's own exposed card is the put-back gesture, not a move onto
        // it.
        if (table.SelectState == Selection::Column && table.SelectedPlace == i && table.SelectedSlot == last) {
            drop.kind = PlaceDropKind::SelectedCard;
            return drop;
        }
        drop.target = {TargetKind::Column, i};
        break;
    }
    }
    // Kind Target is set even when the verdict is No, so callers must also read `verdict.fit`.
    drop.kind = PlaceDropKind::Target;
    drop.verdict = JudgeDrop(table, drop.target, trace);
    return drop;
}

MoveOutcome CarryOutDrop(Table& t, const CardLayout& layout, DropTarget target, int cards)
{
    // The drop is judged again here, so a table changed since the window's verdict cannot be
    // carried out on a stale count.
    const DropVerdict v = JudgeDrop(t, target);
    if (v.fit == DropFit::No)
        return {};
    if (v.fit == DropFit::RefusedCapacity) {
        // The refusal is shown to the player: the card is drawn unselected
        // again because the selection ends.
        MoveOutcome out;
        out.result = MoveResult::RefusedCapacity;
        out.capacity = v.capacity;
        // Only JudgeColumn's Column-origin branch refuses for capacity, so the selection is a
        // Column slot here; the selection state itself stays for the caller to end.
        t.Columns[t.SelectedPlace].drawMode[t.SelectedSlot] = DrawMode::Normal;
        t.ColumnChanged[t.SelectedPlace] = true;
        return out;
    }
    // Only a real run that fits is ever moved: the judged count for an
    // occupied Column, at most the judged count into an empty one.
    const bool exact = target.kind != TargetKind::EmptyColumn;
    // With a judged count of 3, an occupied Column takes exactly 3, while an empty Column takes 1,
    // 2 or 3.
    if (cards < 1 || cards > v.cards || (exact && cards != v.cards))
        return {};

    const int card = t.SelectedCard;
    const bool fromRoom = FromRoom(t);
    switch (target.kind) {
    case TargetKind::FreeRoom: {
        VacateOrigin(t);
        PlaceRec& to = t.Rooms[target.index];
        to.occupied = 1;
        to.card = card;
        to.drawMode = DrawMode::Normal;
        if (fromRoom)
            return Moved(t, MoveKind::RoomToFreeRoom, "Room -> free Room:  " + CardText(card));
        return Moved(t, MoveKind::DeckToFreeRoom, "Deck -> free Room:  " + CardText(card));
    }
    case TargetKind::Pile: {
        VacateOrigin(t);
        PlaceRec& to = t.Piles[target.index];
        to.occupied = 1;
        to.card = card;
        to.drawMode = DrawMode::Normal;
        // OnPile is indexed by rank, then suit, and records the card as played; CardsLeft counts
        // the cards not yet on a Pile.
        t.OnPile[CardRank(card)][CardSuit(card)] = 1;
        --t.CardsLeft;
        if (fromRoom)
            return Moved(t, MoveKind::RoomToPile, "Room -> Pile: " + CardText(card));
        return Moved(t, MoveKind::DeckToPile, "Deck -> Pile:  " + CardText(card));
    }
    case TargetKind::Column: {
        const int last = LastSlot(t, target.index);
        const ColumnRec& to = t.Columns[target.index];
        // The first new card lies one CardOverlap below the Column's last card, at the same x.
        const Position below{to.x[last], to.y[last] + layout.CardOverlap};
        LayCards(t, layout.CardOverlap, target.index, last + 1, below, cards);
        if (fromRoom)
            return Moved(t, MoveKind::RoomToColumn, "Room -> Column:  " + CardText(card));
        if (cards == 1)
            return Moved(t, MoveKind::DeckToColumn, "Deck -> Column:  " + CardText(card));
        return Moved(t, MoveKind::DeckCardsToColumn, CountedCards("Deck -> Column:  %d cards", cards));
    }
    case TargetKind::EmptyColumn: {
        // An empty Column fills from slot 0, at the place ColumnOrigin gives for that Column.
        LayCards(t, layout.CardOverlap, target.index, 0, ColumnOrigin(t, layout, target.index), cards);
        if (fromRoom)
            return Moved(t, MoveKind::RoomToEmptyColumn, "Room -> Column:  " + CardText(card));
        if (cards == 1)
            return Moved(t, MoveKind::DeckToEmptyColumn, "Deck -> Column:  " + CardText(card));
        return Moved(t, MoveKind::DeckCardsToEmptyColumn, CountedCards("Deck -> empty Column:  %d cards", cards));
    }
    }
    return {};
}

bool PlayMove(Table& table, const CardLayout& layout, Place from, Place to, int cards)
{
    const Selection kind = from.kind == PlaceKind::Column ? Selection::Column
        : from.kind == PlaceKind::Room                    ? Selection::Room
                                                          : Selection::None;
    if (!SelectCard(table, kind, from.index))
        return false;
    const PlaceDrop drop = JudgeDropOn(table, to);
    const bool fits = drop.kind == PlaceDropKind::Target && drop.verdict.fit == DropFit::Fits;
    // The count rule matches CarryOutDrop's: 1 up to the judged count into an empty Column,
    // exactly the judged count elsewhere.
    const bool count = drop.target.kind == TargetKind::EmptyColumn ? cards >= 1 && cards <= drop.verdict.cards
                                                                   : cards == drop.verdict.cards;
    // CarryOutDrop runs only when the drop fits with that count, so a failed call changes nothing
    // but the undo copy SelectCard took.
    const bool moved = fits && count && CarryOutDrop(table, layout, drop.target, cards).result == MoveResult::Moved;
    if (!moved)
        Deselect(table);
    // The selection is ended after a success as well, since CarryOutDrop does not end it.
    table.SelectState = Selection::None;
    return moved;
}

void TakeUndoCopy(Table& table)
{
    UndoCopy& copy = table.Saved;
    for (int k = 0; k < ColumnCount; ++k)
        copy.Columns[k] = table.Columns[k];
    for (int i = 0; i < RoomCount; ++i)
        copy.Rooms[i] = table.Rooms[i];
    for (int i = 0; i < PileCount; ++i)
        copy.Piles[i] = table.Piles[i];
    for (int r = 0; r < RankCount; ++r)
        for (int s = 0; s < 5; ++s)
            copy.OnPile[r][s] = table.OnPile[r][s];
    copy.NextRank = table.NextRank;
    copy.CardsLeft = table.CardsLeft;
    table.UndoSaved = true;
}

bool RestoreUndoCopy(Table& table)
{
    // Both conditions are checked before anything is written, so a refused restore changes
    // nothing.
    if (!table.GameRunning || !table.UndoSaved)
        return false;
    // The restored cards are not sent up again at once.
    table.AutoTransferHeld = true;
    table.PaintSuspended = false;
    const UndoCopy& copy = table.Saved;
    table.CardsLeft = copy.CardsLeft;
    table.NextRank = copy.NextRank;
    for (int k = 0; k < ColumnCount; ++k)
        table.Columns[k] = copy.Columns[k];
    for (int i = 0; i < RoomCount; ++i)
        table.Rooms[i] = copy.Rooms[i];
    for (int i = 0; i < PileCount; ++i)
        table.Piles[i] = copy.Piles[i];
    for (int r = 0; r < RankCount; ++r)
        for (int s = 0; s < 5; ++s)
            table.OnPile[r][s] = copy.OnPile[r][s];
    // The copy restores once: a second restore fails until the next pick-up takes a new copy.
    table.UndoSaved = false;
    // Every place is marked changed, since any of them may differ from what was drawn.
    MarkAllChanged(table);
    return true;
}

} // namespace game2
