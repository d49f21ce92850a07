// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/session/hint_line.h"

#include "game2/core/auto_transfer.h"
#include "game2/core/moves.h"
#include "game2/core/rules.h"

#include <algorithm>

namespace game2 {

// Each solver kind maps to the table's place of that kind with the same index, which is passed
// through unchanged.
Place HintPlace(solver::PlaceKind kind, int index)
{
    switch (kind) {
    case solver::PlaceKind::Column: return ColumnPlace(index);
    case solver::PlaceKind::Room: return RoomPlace(index);
    case solver::PlaceKind::Pile: return PilePlace(index);
    }
    // A kind outside the three listed gives a default-constructed Place.
    return {};
}

Place HintTarget(const Table& table, const solver::SolverMove& move)
{
    Place to = HintPlace(move.toKind, move.to);
    // A Pile index outside 0..PileCount-1 stands for "the Pile that takes the card"; any other
    // target is returned as it came.
    if (to.kind != PlaceKind::Pile || (to.index >= 0 && to.index < PileCount))
        return to;
    // The moving card is the Room's card or, for a Column, its last occupied slot; max(0, ...)
    // falls back to slot 0 when LastSlot reports a negative value.
    const int card = move.fromKind == solver::PlaceKind::Room
        ? table.Rooms[move.from].card
        : table.Columns[move.from].card[std::max(0, LastSlot(table, move.from))];
    to.index = PileTaking(table, card);
    return to;
}

std::optional<std::vector<Table>> ReplayHintLine(const Table& start, const CardLayout& layout,
                                                 const std::vector<solver::SolverMove>& line)
{
    // The start table comes first, so a line of n moves gives n+1 tables, entry k being the table
    // before move k.
    std::vector<Table> tables{start};
    tables.reserve(line.size() + 1);
    Table next = start;
    for (const solver::SolverMove& move : line) {
        // The target is resolved on `next`, the table after the earlier moves and their automatic
        // transfers.
        if (!PlayMove(next, layout, HintPlace(move.fromKind, move.from), HintTarget(next, move), move.cards))
            return std::nullopt;
        TransferAll(next);
        tables.push_back(next);
    }
    return tables;
}

bool SameHintStart(const Table& now, const Table& found)
{
    // A card value is compared only where the slot is occupied, so whatever an empty slot holds
    // never makes two tables differ.
    for (int k = 0; k < ColumnCount; ++k)
        for (int s = 0; s < ColumnSlots; ++s)
            if (now.Columns[k].occupied[s] != found.Columns[k].occupied[s] ||
                (now.Columns[k].occupied[s] && now.Columns[k].card[s] != found.Columns[k].card[s]))
                return false;
    for (int i = 0; i < RoomCount; ++i)
        if (now.Rooms[i].occupied != found.Rooms[i].occupied ||
            (now.Rooms[i].occupied && now.Rooms[i].card != found.Rooms[i].card))
            return false;
    for (int i = 0; i < PileCount; ++i)
        if (now.Piles[i].occupied != found.Piles[i].occupied ||
            (now.Piles[i].occupied && now.Piles[i].card != found.Piles[i].card))
            return false;
    return now.NextRank == found.NextRank && now.AutoTransferHeld == found.AutoTransferHeld;
}

} // namespace game2
