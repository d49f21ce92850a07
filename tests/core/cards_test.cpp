#include "game2/core/cards.h"
#include "game2/core/table_state.h"

#include <gtest/gtest.h>

#include <string>

using namespace game2;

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
        {0, "Ace", "Hearts", ColourRed, 1},     {51, "King", "Clubs", ColourBlack, 52},
        {36, "10", "Hearts", ColourRed, 10},    {43, "Jack", "Clubs", ColourBlack, 50},
        {46, "Queen", "Spades", ColourBlack, 38}, {4, "2", "Hearts", ColourRed, 2},
        {5, "2", "Diamonds", ColourRed, 15},    {6, "2", "Spades", ColourBlack, 28},
        {7, "2", "Clubs", ColourBlack, 41},     {49, "King", "Diamonds", ColourRed, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(std::string(CardName(c.value).rank), c.rank);
        EXPECT_EQ(std::string(CardName(c.value).suit), c.suit);
        EXPECT_EQ(CardColour(c.value), c.colour);
        EXPECT_EQ(CardPicture(c.value), c.picture);
    }
    EXPECT_EQ(std::string(SuitName[4]), "none");
    EXPECT_EQ(EmptyPilePictureFor(3), 56);
}

TEST(Cards, EveryValueHasItsOwnPicture)
{
    bool seen[53] = {};
    for (int v = 0; v < 52; ++v) {
        const int p = CardPicture(v);
        ASSERT_GE(p, 1);
        ASSERT_LE(p, 52);
        EXPECT_FALSE(seen[p]) << v;
        seen[p] = true;
    }
}

class TableStateTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGameState(); }
};

TEST_F(TableStateTest, ClearTableEmptiesAndPlacesRoomsAndPiles)
{
    G.Columns[3].occupied[0] = 1;
    G.Columns[3].card[0] = 12;
    G.Rooms[1].occupied = 1;
    G.Piles[2].occupied = 1;
    G.OnPile[5][2] = 1;
    G.SelectState = 2;
    G.CardsLeft = 40;
    G.GameRunning = true;
    ClearTable();
    EXPECT_EQ(CountFreeRooms(), 4);
    EXPECT_EQ(CountEmptyColumns(), 8);
    EXPECT_EQ(G.SelectState, 0);
    EXPECT_EQ(G.OnPile[5][2], 0);
    EXPECT_EQ(G.Columns[3].card[0], 0);
    for (int k = 0; k < ColumnCount; ++k)
        EXPECT_NE(G.ColumnChanged[k], 0);
    const int roomX[] = {9, 81, 153, 225};
    const int pileX[] = {376, 448, 520, 592};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(G.Rooms[i].x, roomX[i]);
        EXPECT_EQ(G.Rooms[i].y, 9);
        EXPECT_EQ(G.Piles[i].x, pileX[i]);
        EXPECT_EQ(G.Piles[i].y, 9);
        EXPECT_EQ(G.Piles[i].occupied, 0);
    }
    // Left alone on purpose.
    EXPECT_EQ(G.CardsLeft, 40);
    EXPECT_TRUE(G.GameRunning);
}

TEST_F(TableStateTest, CountsFollowRoomsAndFirstSlots)
{
    ClearTable();
    for (int k = 0; k < ColumnCount; ++k)
        G.Columns[k].occupied[0] = 1;
    G.Columns[2].occupied[0] = 0;
    G.Columns[6].occupied[0] = 0;
    G.Columns[6].occupied[1] = 1; // only slot 0 decides
    G.Rooms[0].occupied = 1;
    G.Rooms[3].occupied = 1;
    EXPECT_EQ(CountEmptyColumns(), 2);
    EXPECT_EQ(CountFreeRooms(), 2);
}

TEST_F(TableStateTest, SlotGeometryForBothCardSizes)
{
    EXPECT_EQ(ColumnX(0), 7);
    EXPECT_EQ(ColumnX(7), 595);
    EXPECT_EQ(SlotY(0), 112);
    EXPECT_EQ(SlotY(17), 418);
    G.CardWidth = 142;
    G.CardHeight = 192;
    EXPECT_EQ(ColumnX(1), 161);
    EXPECT_EQ(ColumnX(7), 1085);
    EXPECT_EQ(SlotY(2), 244);
}
