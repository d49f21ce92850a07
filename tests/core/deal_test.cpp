#include "game2/core/deal.h"
#include "game2/core/table_state.h"

#include <gtest/gtest.h>

using namespace game2;

namespace {

class DealTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGameState();
        ClearTable();
    }

    static void Deal(std::uint32_t seed)
    {
        ClearTable();
        RandomSeed(seed);
        ASSERT_TRUE(ShuffleCards());
        DealCards();
    }
};

TEST_F(DealTest, GeneratorFollowsItsFormula)
{
    RandomSeed(0);
    EXPECT_EQ(RandomNext(), 0);
    EXPECT_EQ(G.RandomState, 1u);
    EXPECT_EQ(RandomNext(), 346);
    EXPECT_EQ(G.RandomState, 22695478u);

    // The state wraps modulo 2^32 and only bits 16..30 are returned.
    RandomSeed(0xFFFFFFFFu);
    const std::uint32_t next = 0xFFFFFFFFu * 22695477u + 1u;
    EXPECT_EQ(RandomNext(), static_cast<int>((next >> 16) & 0x7FFF));
    for (int i = 0; i < 10000; ++i) {
        const int v = RandomNext();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
}

TEST_F(DealTest, SeedZeroDealsAceOfHeartsThenTwoOfClubs)
{
    Deal(0);
    EXPECT_EQ(G.DealOrder[0], 0); // Ace of Hearts
    EXPECT_EQ(G.DealOrder[1], 7); // 2 of Clubs: list[346 mod 51] = list[40]
    EXPECT_EQ(G.Columns[0].card[0], 0);
    EXPECT_EQ(G.Columns[1].card[0], 7);
    EXPECT_EQ(G.CardsLeft, 52);
    EXPECT_TRUE(G.GameRunning);
}

TEST_F(DealTest, EverySeedGivesEachCardOnce)
{
    for (std::uint32_t seed = 0; seed < 5000; ++seed) {
        RandomSeed(seed);
        ASSERT_TRUE(ShuffleCards());
        ASSERT_EQ(G.CardsLeft, 52);
        bool seen[52] = {};
        for (int card : G.DealOrder) {
            ASSERT_GE(card, 0) << "seed " << seed;
            ASSERT_LT(card, 52) << "seed " << seed;
            ASSERT_FALSE(seen[card]) << "seed " << seed << " repeats " << card;
            seen[card] = true;
        }
    }
}

TEST_F(DealTest, LaysOutRowsWithTheirPositions)
{
    struct Geometry {
        int cardWidth, cardHeight, firstX, stepX, firstY;
    };
    const Geometry sizes[] = {{72, 96, 7, 84, 112}, {142, 192, 7, 154, 208}};
    for (const Geometry& g : sizes) {
        SCOPED_TRACE(g.cardWidth);
        G.CardWidth = g.cardWidth;
        G.CardHeight = g.cardHeight;
        G.GameRunning = false;
        Deal(1234);
        EXPECT_EQ(CountEmptyColumns(), 0);
        EXPECT_EQ(CountFreeRooms(), 4);
        for (int k = 0; k < ColumnCount; ++k) {
            const int length = k < 4 ? 7 : 6;
            EXPECT_EQ(LastSlot(k), length - 1) << "Column " << k;
            for (int s = 0; s < length; ++s) {
                EXPECT_EQ(G.Columns[k].card[s], G.DealOrder[s * 8 + k]);
                EXPECT_EQ(G.Columns[k].x[s], g.firstX + g.stepX * k);
                EXPECT_EQ(G.Columns[k].y[s], g.firstY + 18 * s);
                EXPECT_EQ(G.Columns[k].drawMode[s], DrawNormal);
            }
        }
        EXPECT_EQ(G.Columns[3].card[6], G.DealOrder[51]);
        EXPECT_TRUE(G.GameRunning);
    }
}

TEST_F(DealTest, SameSeedSameLayout)
{
    Deal(1700000000u);
    int first[ColumnCount][ColumnSlots];
    for (int k = 0; k < ColumnCount; ++k)
        for (int s = 0; s < ColumnSlots; ++s)
            first[k][s] = G.Columns[k].occupied[s] ? G.Columns[k].card[s] : -1;
    Deal(1700000000u);
    for (int k = 0; k < ColumnCount; ++k)
        for (int s = 0; s < ColumnSlots; ++s)
            EXPECT_EQ(G.Columns[k].occupied[s] ? G.Columns[k].card[s] : -1, first[k][s]);
    Deal(1700000001u);
    bool differs = false;
    for (int k = 0; k < ColumnCount; ++k)
        for (int s = 0; s < ColumnSlots; ++s)
            differs = differs || (G.Columns[k].occupied[s] ? G.Columns[k].card[s] : -1) != first[k][s];
    EXPECT_TRUE(differs);
}

} // namespace
