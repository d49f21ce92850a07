// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/core/cards.h"
#include "game2/core/deal.h"
#include "game2/core/table.h"
#include "tests/core/table_fixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace game2;

// The cases pin down the numbering: value = rank index * 4 + suit, with suits in the order Hearts,
// Diamonds, Spades, Clubs, so 46 = 11 * 4 + 2 is the Queen of Spades. Pictures run suit by suit
// instead, picture = suit * 13 + rank index + 1, so the same card gives 2 * 13 + 11 + 1 = 38.
TEST(Cards, NamesColoursAndPictures)
{
    struct Case {
        int value;
        const char* rank;
        const char* suit;
        int colour;
        int picture;
    };
    const Case cases[] = {
        {0, "Ace", "Hearts", ColourRed, 1},       {51, "King", "Clubs", ColourBlack, 52},
        {36, "10", "Hearts", ColourRed, 10},      {43, "Jack", "Clubs", ColourBlack, 50},
        {46, "Queen", "Spades", ColourBlack, 38}, {4, "2", "Hearts", ColourRed, 2},
        {5, "2", "Diamonds", ColourRed, 15},      {6, "2", "Spades", ColourBlack, 28},
        {7, "2", "Clubs", ColourBlack, 41},       {49, "King", "Diamonds", ColourRed, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(std::string(CardName(c.value).rank), c.rank);
        EXPECT_EQ(std::string(CardName(c.value).suit), c.suit);
        EXPECT_EQ(CardColour(c.value), c.colour);
        EXPECT_EQ(CardPicture(c.value), c.picture);
    }
    // SuitName has an entry past the four suits, read here at index 4. Empty-Pile pictures follow
    // the 52 card pictures, so suit 3 gives 56.
    EXPECT_EQ(std::string(SuitName[4]), "none");
    EXPECT_EQ(EmptyPilePictureFor(3), 56);
}

TEST(Cards, EveryValueHasItsOwnPicture)
{
    // Indexed by picture number directly, so entry 0 stays unused and 53 entries are needed; a
    // repeat would mean two cards share one picture.
    bool seen[53] = {};
    for (int v = 0; v < 52; ++v) {
        const int p = CardPicture(v);
        ASSERT_GE(p, 1);
        ASSERT_LE(p, 52);
        EXPECT_FALSE(seen[p]) << v;
        seen[p] = true;
    }
}

// Both the live places and their Saved copies are dirtied, then the test checks which of them
// ClearTable resets and which it must leave as they were.
TEST(TableState, ClearTableEmptiesAndPlacesRoomsAndPiles)
{
    Table t;
    t.Columns[3].occupied[0] = 1;
    t.Columns[3].card[0] = 12;
    t.Saved.Columns[3].occupied[0] = 1;
    t.Rooms[1].occupied = 1;
    t.Saved.Rooms[1].occupied = 1;
    t.Piles[2].occupied = 1;
    t.Saved.Piles[2].occupied = 1;
    t.OnPile[5][2] = 1;
    t.Saved.OnPile[5][2] = 1;
    t.SelectState = Selection::Column;
    t.CardsLeft = 40;
    t.GameRunning = true;
    t.GameDealt = true;
    t.DealOrder[7] = 33;
    // The suits are set before clearing so the end of the test can show that ClearTable keeps them
    // and their empty-Pile pictures.
    const int suits[PileCount] = {3, 2, 1, 0};
    SetPileSuits(t, suits);

    ClearTable(t, CardLayout{});
    EXPECT_EQ(CountFreeRooms(t), 4);
    EXPECT_EQ(CountEmptyColumns(t), 8);
    EXPECT_EQ(t.SelectState, Selection::None);
    EXPECT_EQ(t.OnPile[5][2], 0);
    EXPECT_EQ(t.Columns[3].card[0], 0);
    EXPECT_EQ(t.Saved.Columns[3].occupied[0], 0);
    EXPECT_EQ(t.Saved.Rooms[1].occupied, 0);
    EXPECT_EQ(t.Saved.Piles[2].occupied, 0);
    for (int k = 0; k < ColumnCount; ++k)
        EXPECT_TRUE(t.ColumnChanged[k]);
    // With the default layout the Rooms start at x = 9 and the Piles at x = 376, each 72 pixels
    // after the one before, all at y = 9.
    const int roomX[] = {9, 81, 153, 225};
    const int pileX[] = {376, 448, 520, 592};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t.Rooms[i].x, roomX[i]);
        EXPECT_EQ(t.Rooms[i].y, 9);
        EXPECT_EQ(t.Piles[i].x, pileX[i]);
        EXPECT_EQ(t.Piles[i].y, 9);
        EXPECT_EQ(t.Piles[i].occupied, 0);
    }
    // Left alone on purpose.
    EXPECT_EQ(t.CardsLeft, 40);
    EXPECT_TRUE(t.GameRunning);
    EXPECT_TRUE(t.GameDealt);
    EXPECT_EQ(t.DealOrder[7], 33);
    // The Saved Columns, Rooms and Piles were emptied above, but the Saved OnPile marks survive
    // the clear.
    EXPECT_EQ(t.Saved.OnPile[5][2], 1);
    EXPECT_EQ(t.PileSuit[0], 3);
    EXPECT_EQ(t.EmptyPilePicture[0], 56);
}

TEST(TableState, CountsFollowRoomsAndFirstSlots)
{
    Table t;
    ClearTable(t, CardLayout{});
    for (int k = 0; k < ColumnCount; ++k)
        t.Columns[k].occupied[0] = 1;
    // Columns 2 and 6 count as empty because slot 0 is free, even though Column 6 still has slot 1
    // set.
    t.Columns[2].occupied[0] = 0;
    t.Columns[6].occupied[0] = 0;
    t.Columns[6].occupied[1] = 1; // only slot 0 decides
    t.Rooms[0].occupied = 1;
    t.Rooms[3].occupied = 1;
    EXPECT_EQ(CountEmptyColumns(t), 2);
    EXPECT_EQ(CountFreeRooms(t), 2);
    EXPECT_EQ(LastSlot(t, 6), 1);
    EXPECT_EQ(LastSlot(t, 2), -1);
    // A far slot past a gap still wins: LastSlot gives 17, not the end of the unbroken run from
    // slot 0.
    t.Columns[4].occupied[17] = 1;
    EXPECT_EQ(LastSlot(t, 4), 17);
}

// Columns step by card width plus 12 from x = 7, and slots step by 18 from card height plus 16:
// the small cards give 7 + 84 * 7 = 595 and 112 + 18 * 17 = 418, the large ones give 7 + 154 = 161
// and 208 + 18 * 2 = 244.
TEST(TableState, SlotGeometryForBothCardSizes)
{
    const CardLayout small;
    EXPECT_EQ(small.ColumnX(0), 7);
    EXPECT_EQ(small.ColumnX(7), 595);
    EXPECT_EQ(small.SlotY(0), 112);
    EXPECT_EQ(small.SlotY(17), 418);
    CardLayout large;
    large.CardWidth = 142;
    large.CardHeight = 192;
    EXPECT_EQ(large.ColumnX(1), 161);
    EXPECT_EQ(large.ColumnX(7), 1085);
    EXPECT_EQ(large.SlotY(2), 244);
}

TEST(TableState, PileSuitsSetTheEmptyPilePictures)
{
    Table t;
    // A fresh table already shows the pictures of its default suits.
    for (int i = 0; i < PileCount; ++i)
        EXPECT_EQ(t.EmptyPilePicture[i], EmptyPilePictureFor(t.PileSuit[i])) << i;

    const int suits[PileCount] = {3, 2, 1, 0};
    SetPileSuits(t, suits);
    const int pictures[PileCount] = {56, 55, 54, 53};
    for (int i = 0; i < PileCount; ++i) {
        EXPECT_EQ(t.PileSuit[i], suits[i]);
        EXPECT_EQ(t.EmptyPilePicture[i], pictures[i]);
    }
}

TEST(TableState, ColumnOriginKeepsTheDealtPlace)
{
    CardLayout large;
    large.CardWidth = 142;
    large.CardHeight = 192;
    Table t;
    ClearTable(t, large);
    // Never dealt into: the layout gives the place.
    EXPECT_EQ(ColumnOrigin(t, large, 5).x, 7 + 154 * 5);
    EXPECT_EQ(ColumnOrigin(t, large, 5).y, 208);
    // Emptied in play: slot 0 kept its position.
    t.Columns[5].x[0] = 300;
    t.Columns[5].y[0] = 120;
    EXPECT_EQ(ColumnOrigin(t, large, 5).x, 300);
    EXPECT_EQ(ColumnOrigin(t, large, 5).y, 120);
}

TEST(TableState, BeginGameStartsFromTheDeal)
{
    const CardLayout small;
    Table t;
    ClearTable(t, small);
    RandomSeed(t, 99);
    ShuffleCards(t);
    DealCards(t, small);
    // What the game before left behind.
    t.UndoSaved = true;
    t.AutoTransferHeld = false;
    t.PaintSuspended = true;
    t.OnPile[0][1] = 1;
    t.OnPile[6][RankCompleteMark] = 1;
    t.NextRank = 7;
    // The copy is taken after the leftovers are set up; below, only the fields BeginGame may
    // change are patched, so SameTable shows that everything else, the dealt Columns included, is
    // untouched.
    Table expected = t;

    BeginGame(t);
    expected.UndoSaved = false;
    expected.AutoTransferHeld = true; // nothing goes up before the player's first move
    expected.PaintSuspended = false;
    expected.OnPile[0][1] = 0;
    expected.OnPile[6][RankCompleteMark] = 0;
    expected.NextRank = 1;
    // The dealt cards stay where they are.
    EXPECT_TRUE(game2::testing::SameTable(t, expected));
}
