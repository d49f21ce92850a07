// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/core/rules.h"

#include <cstdarg>
#include <cstdio>

namespace game2 {

namespace {

// Text longer than 127 characters is cut off by vsnprintf. The attribute lets the compiler check
// the arguments against the pattern.
__attribute__((format(printf, 1, 2))) std::string Format(const char* pattern, ...)
{
    char text[128];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

// A hole in the origin Column stops a walk: the card number reached and
// the empty slot.
void ReportHole(TransferTrace* trace, int number, int slot)
{
    if (!trace)
        return;
    trace->SearchLine(Format("Last card number %d processed: %d", number, slot));
    trace->Result("Card missing in selected column.", 0);
}

bool OriginUsable(const MoveOrigin& o)
{
    if (!IsCard(o.card))
        return false;
    // A Room origin needs only its index. A Column origin also needs a slot in range.
    if (o.kind == Selection::Room)
        return o.place >= 0 && o.place < RoomCount;
    if (o.kind == Selection::Column)
        return o.place >= 0 && o.place < ColumnCount && o.slot >= 0 && o.slot < ColumnSlots;
    return false;
}

// Onto the card `target` of an occupied Column: the shortest run from the
// bottom of the origin whose top card fits on the target.
int MeasureOntoCard(const Table& table, const MoveOrigin& o, int target, TransferTrace* trace)
{
    // A Room card or a Column's slot-0 card has no card above it to travel with, so only that card
    // is tested against the target.
    if (o.kind == Selection::Room || o.slot == 0) {
        const int n = FitsOn(o.card, target) ? 1 : 0;
        if (trace) {
            const char* ready = o.kind == Selection::Room ? "Ready for tranfer of single card."
                                                          : "Ready for tranfer of single deck card.";
            trace->Result(n ? ready : "Try other destination.", n);
        }
        return n;
    }

    if (trace)
        trace->SearchLine("First card at origin is " + CardText(o.card));
    if (FitsOn(o.card, target)) {
        if (trace)
            trace->Result("Selected card matches target.", 1);
        return 1;
    }
    if (trace)
        trace->SearchLine("First card doesn't match target.");

    // `number` counts the cards of the run, and number 1 is the origin card at o.slot. Each step
    // reads one slot nearer slot 0: from slot 5, number 2 reads slot 4 and number 3 reads slot 3.
    // Every card must take the one below it, and the walk returns as soon as a card fits the
    // target. Capacity is not checked here.
    const ColumnRec& from = table.Columns[o.place];
    int below = o.card;
    for (int number = 2;; ++number) {
        const int slot = o.slot - (number - 1);
        if (!from.occupied[slot]) {
            ReportHole(trace, number, slot);
            return 0;
        }
        const int card = from.card[slot];
        if (trace)
            trace->CardLine(number, card);
        if (!FitsOn(below, card)) {
            if (trace) {
                trace->SearchLine(Format("Card number %d no match for previous card.", number));
                trace->Result("No match detected.", 0);
            }
            return 0;
        }
        if (FitsOn(card, target)) {
            if (trace) {
                trace->SearchLine(Format("Card number %d matches target.", number));
                trace->Result(Format("%d cards at origin match target.", number), number);
            }
            return number;
        }
        // Reaching slot 0 with no fit ends the walk, so it never reads a negative slot.
        if (slot == 0) {
            if (trace)
                trace->Result("No match detected.", 0);
            return 0;
        }
        below = card;
    }
}

// Into an empty Column: the whole ordered run at the bottom of the origin.
int MeasureIntoEmpty(const Table& table, const MoveOrigin& o, TransferTrace* trace)
{
    if (o.kind == Selection::Room) {
        if (trace)
            trace->Result("Ready for transfer of single card.", 1);
        return 1;
    }

    if (trace)
        trace->SearchLine("First card at origin is " + CardText(o.card));
    const ColumnRec& from = table.Columns[o.place];
    int run = 1;
    int below = o.card;
    // The walk covers at most the whole Column: o.slot 3 reads slots 2, 1 and 0. A break in the
    // order keeps the run found so far instead of returning 0, as the walk onto a card does.
    for (int number = 2; number <= o.slot + 1; ++number) {
        const int slot = o.slot - (number - 1);
        if (!from.occupied[slot]) {
            ReportHole(trace, number, slot);
            return 0;
        }
        const int card = from.card[slot];
        if (trace)
            trace->CardLine(number, card);
        if (!FitsOn(below, card))
            break;
        run = number;
        below = card;
    }
    if (trace) {
        if (run > 1)
            trace->Result(Format("Ready for tranfer of %d deck cards.", run), run);
        else
            trace->Result("Ready for tranfer of single deck card.", 1);
    }
    return run;
}

int Measure(const Table& table, const MoveOrigin& o, int column, int slot, TransferTrace* trace)
{
    // A bad origin or Column gives 0 before any trace line is written.
    if (!OriginUsable(o) || column < 0 || column >= ColumnCount)
        return 0;
    const ColumnRec& target = table.Columns[column];
    // EmptyColumnSlot is accepted only when the target's slot 0 is free.
    if (slot == EmptyColumnSlot) {
        if (target.occupied[0])
            return 0;
        if (trace)
            trace->Header(NoCard, column);
        return MeasureIntoEmpty(table, o, trace);
    }
    // Only occupancy of `slot` is checked. The caller must pass the target's last occupied slot.
    if (slot < 0 || slot >= ColumnSlots || !target.occupied[slot])
        return 0;
    if (trace)
        trace->Header(target.card[slot], column);
    return MeasureOntoCard(table, o, target.card[slot], trace);
}

} // namespace

MoveOrigin SelectedOrigin(const Table& table)
{
    // A Room selection always reports slot 0, whatever SelectedSlot holds.
    return {table.SelectState, table.SelectedPlace, table.SelectState == Selection::Room ? 0 : table.SelectedSlot,
            table.SelectedCard};
}

bool PileAccepts(const Table& table, int pile, int card)
{
    if (pile < 0 || pile >= PileCount || !IsCard(card))
        return false;
    const PlaceRec& p = table.Piles[pile];
    return PileTakes(p.occupied != 0, p.card, table.PileSuit[pile], card);
}

int PileTaking(const Table& table, int card)
{
    // Piles are tried from the left, and -1 means no Pile takes the card.
    return FirstPileWhere([&](int pile) { return PileAccepts(table, pile, card); });
}

// For example, two free Rooms and one empty Column give 2 + 1 + 1 = 4 cards.
int TransferCapacity(const Table& table) { return TransferCapacity(CountFreeRooms(table), CountEmptyColumns(table)); }

int MeasureTransfer(const Table& table, int column, int slot, TransferTrace* trace)
{
    return Measure(table, SelectedOrigin(table), column, slot, trace);
}

int ProbeTransfer(const Table& table, const MoveOrigin& trial, int column, int slot)
{
    // The slot is forced to 0 for a Room, as SelectedOrigin does, and no trace is made.
    const MoveOrigin o{trial.kind, trial.place, trial.kind == Selection::Room ? 0 : trial.slot, trial.card};
    return Measure(table, o, column, slot, nullptr);
}

} // namespace game2
