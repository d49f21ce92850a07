// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/core/auto_transfer.h"

#include "game2/core/rules.h"

#include <cstdio>

namespace game2 {

namespace {

bool AllFourUp(const Table& t, int rank)
{
    // OnPile[rank][0..3] are the four suits' flags for the rank; the rank is complete only when
    // every one is set.
    return t.OnPile[rank][0] && t.OnPile[rank][1] && t.OnPile[rank][2] && t.OnPile[rank][3];
}

std::string RankClearedText(int rank)
{
    // snprintf shortens a text longer than 48 bytes instead of writing past the buffer.
    char text[48];
    std::snprintf(text, sizeof text, " Rank cleared: %ss", RankName[rank]);
    return text;
}

std::string TransferText(int pile, int card)
{
    // Piles are shown counting from 1: pile 0 reads "Pile[ 1 ]".
    return "Autom. -> Pile[ " + std::to_string(pile + 1) + " ]: " + CardText(card);
}

// The rank bookkeeping (ScanRankMarks), each rank marked complete
// announced. False when the game is won.
bool ScanRanks(Table& t, AutoTransferScan& scan)
{
    return ScanRankMarks(
        t.NextRank, [&](int r) { return t.OnPile[r][RankCompleteMark] != 0; }, [&](int r) { return AllFourUp(t, r); },
        [&](int r) {
            // Sets the rank's RankCompleteMark slot, the flag the first lambda reads, and records
            // the announcement text in the scan.
            t.OnPile[r][RankCompleteMark] = 1;
            scan.ranksCleared.push_back({r, RankClearedText(r)});
        });
}

PileTransfer Transfer(const Table& t, TransferSource from, int place, int slot, int card, int pile)
{
    PileTransfer move;
    move.card = card;
    move.from = from;
    move.place = place;
    move.slot = slot;
    // The start point is the Column's slot position, or the Room's position for a Room card; the
    // end point is the Pile's position.
    if (from == TransferSource::Column)
        move.start = {t.Columns[place].x[slot], t.Columns[place].y[slot]};
    else
        move.start = {t.Rooms[place].x, t.Rooms[place].y};
    move.pile = pile;
    move.end = {t.Piles[pile].x, t.Piles[pile].y};
    move.statusText = TransferText(pile, card);
    return move;
}

// Exposed cards of Columns 0..7: an Ace or a card of NextRank goes to the
// first Pile that takes it. On the way every Column's depth is weighed
// against the deepest seen so far in this game.
std::optional<PileTransfer> ScanColumns(Table& t, bool transferDetails, AutoTransferScan& scan)
{
    for (int k = 0; k < ColumnCount; ++k) {
        const int s = LastSlot(t, k);
        // A negative LastSlot means the Column is empty; it is skipped.
        if (s < 0)
            continue;
        // DeepestSlot only grows within a game; detailsOff is set only when transferDetails is on
        // and a Column first reaches DetailsPanelDepth.
        if (s > t.DeepestSlot) {
            t.DeepestSlot = s;
            if (transferDetails && s >= DetailsPanelDepth)
                scan.detailsOff = true;
        }
        const int card = t.Columns[k].card[s];
        if (!GoesUpFromColumn(card, t.NextRank))
            continue;
        // A negative result means no Pile takes the card, and the scan moves on. The first card a
        // Pile takes ends the scan, so one step moves at most one card.
        const int pile = PileTaking(t, card);
        if (pile >= 0)
            return Transfer(t, TransferSource::Column, k, s, card, pile);
    }
    return std::nullopt;
}

// Rooms 0..3, only for cards of NextRank: Aces never stand in a Room.
std::optional<PileTransfer> ScanRooms(const Table& t)
{
    for (int i = 0; i < RoomCount; ++i) {
        const PlaceRec& room = t.Rooms[i];
        if (!room.occupied || !GoesUpFromRoom(room.card, t.NextRank))
            continue;
        const int pile = PileTaking(t, room.card);
        if (pile >= 0)
            return Transfer(t, TransferSource::Room, i, 0, room.card, pile);
    }
    return std::nullopt;
}

bool OriginHolds(const Table& t, const PileTransfer& move)
{
    // Rechecks that the card is still where the scan saw it, testing bounds before indexing, so a
    // transfer the table no longer matches is refused.
    if (move.from == TransferSource::Room)
        return move.place >= 0 && move.place < RoomCount && t.Rooms[move.place].occupied &&
            t.Rooms[move.place].card == move.card;
    return move.place >= 0 && move.place < ColumnCount && move.slot >= 0 && move.slot < ColumnSlots &&
        move.slot == LastSlot(t, move.place) && t.Columns[move.place].card[move.slot] == move.card;
}

} // namespace

AutoTransferScan ScanForPileTransfer(Table& table, bool transferDetails)
{
    AutoTransferScan scan;
    // While a card is held, nothing is scanned or moved; the caller sees only cardHeld.
    if (table.SelectState != Selection::None) {
        scan.cardHeld = true;
        return scan;
    }
    // When ScanRanks reports the game won, no transfer is sought; Columns are tried before Rooms,
    // so an eligible Column card goes first.
    if (ScanRanks(table, scan)) {
        scan.transfer = ScanColumns(table, transferDetails, scan);
        if (!scan.transfer)
            scan.transfer = ScanRooms(table);
    }
    scan.won = IsWon(table);
    return scan;
}

bool LayOnPile(Table& table, const PileTransfer& transfer)
{
    // A Pile that refuses the card leaves the table as it was.
    if (!PileAccepts(table, transfer.pile, transfer.card))
        return false;
    PlaceRec& pile = table.Piles[transfer.pile];
    pile.card = transfer.card;
    pile.drawMode = DrawMode::Normal;
    pile.occupied = 1;
    return true;
}

bool ClearTransferOrigin(Table& table, const PileTransfer& transfer)
{
    // Also refuses when the card is already marked on the Piles, so clearing the same transfer
    // twice cannot lower CardsLeft twice.
    if (!IsCard(transfer.card) || !OriginHolds(table, transfer) ||
        table.OnPile[CardRank(transfer.card)][CardSuit(transfer.card)])
        return false;
    if (transfer.from == TransferSource::Room) {
        PlaceRec& room = table.Rooms[transfer.place];
        room.drawMode = DrawMode::Erase;
        room.occupied = 0;
    } else {
        ColumnRec& column = table.Columns[transfer.place];
        column.drawMode[transfer.slot] = DrawMode::Erase;
        column.occupied[transfer.slot] = 0;
        // Marks the Column as changed; the Room branch has no such flag.
        table.ColumnChanged[transfer.place] = true;
    }
    table.OnPile[CardRank(transfer.card)][CardSuit(transfer.card)] = 1;
    --table.CardsLeft;
    return true;
}

AutoTransferScan TransferStep(Table& table, bool transferDetails)
{
    AutoTransferScan scan = ScanForPileTransfer(table, transferDetails);
    // The origin is cleared only after the Pile has taken the card.
    if (scan.transfer && LayOnPile(table, *scan.transfer))
        ClearTransferOrigin(table, *scan.transfer);
    return scan;
}

void TransferAll(Table& table)
{
    // Steps until auto-transfer is held, the game is won, or a step neither moves a card nor
    // completes a rank; with transferDetails false, detailsOff is never set here.
    while (!table.AutoTransferHeld && !IsWon(table)) {
        const AutoTransferScan scan = TransferStep(table, false);
        if (!scan.transfer && scan.ranksCleared.empty())
            return;
    }
}

} // namespace game2
