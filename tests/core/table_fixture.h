// Helpers that lay out a table by hand for the rule and move tests.
#pragma once

#include "game2/core/cards.h"
#include "tests/support/table_layout.h"
#include "game2/core/table_state.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace game2::testing {

enum Suit { Hearts = 0, Diamonds = 1, Spades = 2, Clubs = 3 };

using layout::Card;
using layout::LayColumn;

// A fresh, cleared table with small cards.
class TableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGameState();
        ClearTable();
        G.CardsLeft = 52;
        for (int& changed : G.ColumnChanged)
            changed = 0; // so a test sees which Columns a move marks
    }
};

// A Column of `length` cards whose last card is `last`, the cards above it
// being Kings (they never take part in a run ending in a lower card).
inline void LayColumnEndingWith(int column, int length, int last)
{
    std::vector<int> cards(length, Card(13, Hearts));
    cards.back() = last;
    LayColumn(column, cards);
}

// Gives every empty Column except those listed one filler card.
inline void FillEmptyColumnsExcept(std::initializer_list<int> keepEmpty)
{
    for (int k = 0; k < ColumnCount; ++k) {
        bool keep = false;
        for (int e : keepEmpty)
            keep = keep || e == k;
        if (!keep && !G.Columns[k].occupied[0])
            LayColumn(k, {Card(13, Clubs)});
    }
}

inline void PutInRoom(int room, int card)
{
    G.Rooms[room].occupied = 1;
    G.Rooms[room].card = card;
    G.Rooms[room].drawMode = 0;
}

// Occupies the first `count` Rooms with filler cards.
inline void FillRooms(int count)
{
    for (int r = 0; r < count; ++r)
        PutInRoom(r, Card(12, Hearts));
}

// Builds Pile `pile` from the Ace of its suit up to `topFace`.
inline void BuildPile(int pile, int topFace)
{
    const int suit = G.PileSuit[pile];
    for (int face = 1; face <= topFace; ++face) {
        G.OnPile[face - 1][suit] = 1;
        --G.CardsLeft;
    }
    G.Piles[pile].occupied = 1;
    G.Piles[pile].card = Card(topFace, suit);
}

inline void SelectRoom(int room)
{
    G.SelectState = 1;
    G.SelectedPlace = room;
    G.SelectedSlot = 0;
    G.SelectedCard = G.Rooms[room].card;
    G.Rooms[room].drawMode = DrawSelected;
}

// Selects the exposed card of a Column.
inline void SelectColumn(int column)
{
    const int slot = LastSlot(column);
    G.SelectState = 2;
    G.SelectedPlace = column;
    G.SelectedSlot = slot;
    G.SelectedCard = G.Columns[column].card[slot];
    G.Columns[column].drawMode[slot] = DrawSelected;
}

// The card places of the table, compared field by field.
struct TableSnapshot {
    ColumnRec columns[ColumnCount];
    PlaceRec rooms[RoomCount];
    PlaceRec piles[PileCount];
    std::uint8_t onPile[13][5];
    int cardsLeft;
    int columnChanged[ColumnCount];
    bool autoTransferHeld;

    static TableSnapshot Take()
    {
        TableSnapshot t{};
        for (int k = 0; k < ColumnCount; ++k) {
            t.columns[k] = G.Columns[k];
            t.columnChanged[k] = G.ColumnChanged[k];
        }
        for (int i = 0; i < 4; ++i) {
            t.rooms[i] = G.Rooms[i];
            t.piles[i] = G.Piles[i];
        }
        for (int r = 0; r < 13; ++r)
            for (int s = 0; s < 5; ++s)
                t.onPile[r][s] = G.OnPile[r][s];
        t.cardsLeft = G.CardsLeft;
        t.autoTransferHeld = G.AutoTransferHeld;
        return t;
    }
};

inline bool SamePlace(const PlaceRec& a, const PlaceRec& b)
{
    return a.occupied == b.occupied && a.x == b.x && a.y == b.y && a.card == b.card && a.drawMode == b.drawMode;
}

inline bool SameColumn(const ColumnRec& a, const ColumnRec& b)
{
    for (int s = 0; s < ColumnSlots; ++s)
        if (a.occupied[s] != b.occupied[s] || a.x[s] != b.x[s] || a.y[s] != b.y[s] || a.card[s] != b.card[s] ||
            a.drawMode[s] != b.drawMode[s])
            return false;
    return true;
}

inline bool operator==(const TableSnapshot& a, const TableSnapshot& b)
{
    for (int k = 0; k < ColumnCount; ++k)
        if (!SameColumn(a.columns[k], b.columns[k]) || a.columnChanged[k] != b.columnChanged[k])
            return false;
    for (int i = 0; i < 4; ++i)
        if (!SamePlace(a.rooms[i], b.rooms[i]) || !SamePlace(a.piles[i], b.piles[i]))
            return false;
    for (int r = 0; r < 13; ++r)
        for (int s = 0; s < 5; ++s)
            if (a.onPile[r][s] != b.onPile[r][s])
                return false;
    return a.cardsLeft == b.cardsLeft && a.autoTransferHeld == b.autoTransferHeld;
}

} // namespace game2::testing
