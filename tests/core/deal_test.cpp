// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/core/deal.h"
#include "game2/core/table.h"

#include <gtest/gtest.h>

using namespace game2;

namespace {

// Each test owns one Table; Deal runs the steps of a new game in order (clear, seed, shuffle,
// deal) and fails the test if the shuffle reports failure.
class DealTest : public ::testing::Test {
protected:
    Table t;

    void Deal(std::uint32_t seed, const CardLayout& layout = CardLayout{})
    {
        ClearTable(t, layout);
        RandomSeed(t, seed);
        ASSERT_TRUE(ShuffleCards(t));
        DealCards(t, layout);
    }

    // A free slot gives -1, so comparing two deals also compares which slots are filled.
    int CardAt(int column, int slot) const
    {
        return t.Columns[column].occupied[slot] ? t.Columns[column].card[slot] : -1;
    }
};

// The state advances as state * 22695477 + 1 modulo 2^32. Seed 0 becomes 1, whose draw is 1 >> 16
// = 0; the next state is 22695477 + 1 = 22695478, and 22695478 >> 16 = 346.
TEST_F(DealTest, GeneratorFollowsItsFormula)
{
    RandomSeed(t, 0);
    EXPECT_EQ(RandomNext(t), 0);
    EXPECT_EQ(t.RandomState, 1u);
    EXPECT_EQ(RandomNext(t), 346);
    EXPECT_EQ(t.RandomState, 22695478u);

    // The state wraps modulo 2^32 and only bits 16..30 are returned.
    RandomSeed(t, 0xFFFFFFFFu);
    const std::uint32_t next = 0xFFFFFFFFu * 22695477u + 1u;
    EXPECT_EQ(RandomNext(t), static_cast<int>((next >> 16) & 0x7FFF));
    // Ten thousand further draws must all stay within 15 bits.
    for (int i = 0; i < 10000; ++i) {
        const int v = RandomNext(t);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
}

TEST_F(DealTest, EachTableHasItsOwnGenerator)
{
    Table other;
    RandomSeed(t, 5);
    RandomSeed(other, 5);
    const int first = RandomNext(t);
    // Drawing from the other table does not advance this one.
    for (int i = 0; i < 3; ++i)
        RandomNext(other);
    Table alone;
    RandomSeed(alone, 5);
    EXPECT_EQ(RandomNext(alone), first);
    EXPECT_EQ(RandomNext(t), RandomNext(alone));
}

TEST_F(DealTest, SeedZeroDealsAceOfHeartsThenTwoOfClubs)
{
    // The first draw, 0, takes the first entry of the 52; the later draws are reduced modulo the
    // number of cards not yet taken.
    Deal(0);
    EXPECT_EQ(t.DealOrder[0], 0); // Ace of Hearts
    EXPECT_EQ(t.DealOrder[1], 7); // 2 of Clubs: list[346 mod 51] = list[40]
    EXPECT_EQ(t.Columns[0].card[0], 0);
    EXPECT_EQ(t.Columns[1].card[0], 7);
    // Dealing puts nothing on the Piles, so all 52 cards are still counted as left.
    EXPECT_EQ(t.CardsLeft, 52);
    EXPECT_TRUE(t.GameRunning);
}

TEST_F(DealTest, EverySeedGivesEachCardOnce)
{
    // For each of 5000 seeds the DealOrder must hold every card from 0 to 51 exactly once.
    for (std::uint32_t seed = 0; seed < 5000; ++seed) {
        RandomSeed(t, seed);
        ASSERT_TRUE(ShuffleCards(t));
        ASSERT_EQ(t.CardsLeft, 52);
        bool seen[52] = {};
        for (int card : t.DealOrder) {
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
        CardLayout layout;
        layout.CardWidth = g.cardWidth;
        layout.CardHeight = g.cardHeight;
        // GameRunning is cleared before each pass so that the second layout also shows DealCards
        // setting it.
        t.GameRunning = false;
        Deal(1234, layout);
        EXPECT_EQ(CountEmptyColumns(t), 0);
        EXPECT_EQ(CountFreeRooms(t), 4);
        for (int k = 0; k < ColumnCount; ++k) {
            // Cards go out row by row across the eight Columns, DealOrder[s * 8 + k] to Column k
            // slot s, so Columns 0..3 get seven cards and 4..7 get six; the last card, 51 = 6 * 8
            // + 3, ends in Column 3 slot 6.
            const int length = k < 4 ? 7 : 6;
            EXPECT_EQ(LastSlot(t, k), length - 1) << "Column " << k;
            for (int s = 0; s < length; ++s) {
                EXPECT_EQ(t.Columns[k].card[s], t.DealOrder[s * 8 + k]);
                EXPECT_EQ(t.Columns[k].x[s], g.firstX + g.stepX * k);
                EXPECT_EQ(t.Columns[k].y[s], g.firstY + 18 * s);
                EXPECT_EQ(t.Columns[k].drawMode[s], DrawMode::Normal);
            }
        }
        EXPECT_EQ(t.Columns[3].card[6], t.DealOrder[51]);
        EXPECT_TRUE(t.GameRunning);
    }
}

TEST_F(DealTest, SameSeedSameLayout)
{
    Deal(1700000000u);
    int first[ColumnCount][ColumnSlots];
    for (int k = 0; k < ColumnCount; ++k)
        for (int s = 0; s < ColumnSlots; ++s)
            first[k][s] = CardAt(k, s);
    Deal(1700000000u);
    for (int k = 0; k < ColumnCount; ++k)
        for (int s = 0; s < ColumnSlots; ++s)
            EXPECT_EQ(CardAt(k, s), first[k][s]);
    // A neighbouring seed must change at least one slot.
    Deal(1700000001u);
    bool differs = false;
    for (int k = 0; k < ColumnCount; ++k)
        for (int s = 0; s < ColumnSlots; ++s)
            differs = differs || CardAt(k, s) != first[k][s];
    EXPECT_TRUE(differs);
}

} // namespace
