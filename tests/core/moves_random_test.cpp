// Random play through the move API: whatever is tried, legal or not, the
// table must stay whole.
#include "game2/core/deal.h"
#include "game2/core/moves.h"
#include "game2/core/rules.h"
#include "tests/core/table_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <vector>

using namespace game2;
using namespace game2::testing;

namespace {

// Every card in exactly one place, Columns without holes, Piles in suit
// order, CardsLeft matching the Piles.
::testing::AssertionResult TableIsWhole()
{
    int seen[52] = {};
    for (int k = 0; k < ColumnCount; ++k) {
        const int last = LastSlot(k);
        for (int s = 0; s <= last; ++s) {
            if (!G.Columns[k].occupied[s])
                return ::testing::AssertionFailure() << "hole in Column " << k << " slot " << s;
            const int card = G.Columns[k].card[s];
            if (card < 0 || card >= 52)
                return ::testing::AssertionFailure() << "bad card " << card << " in Column " << k;
            ++seen[card];
        }
    }
    for (const PlaceRec& room : G.Rooms)
        if (room.occupied)
            ++seen[room.card];
    int onPiles = 0;
    for (int rank = 0; rank < 13; ++rank)
        for (int suit = 0; suit < 4; ++suit)
            if (G.OnPile[rank][suit]) {
                ++seen[rank * 4 + suit];
                ++onPiles;
            }
    for (int card = 0; card < 52; ++card)
        if (seen[card] != 1)
            return ::testing::AssertionFailure() << "card " << card << " found " << seen[card] << " times";
    for (int p = 0; p < PileCount; ++p) {
        const int suit = G.PileSuit[p];
        const int top = G.Piles[p].occupied ? CardRank(G.Piles[p].card) : -1;
        if (G.Piles[p].occupied && CardSuit(G.Piles[p].card) != suit)
            return ::testing::AssertionFailure() << "Pile " << p << " holds another suit";
        for (int rank = 0; rank < 13; ++rank)
            if ((G.OnPile[rank][suit] != 0) != (rank <= top))
                return ::testing::AssertionFailure() << "Pile " << p << " out of order at rank " << rank;
    }
    if (G.CardsLeft != 52 - onPiles)
        return ::testing::AssertionFailure() << "CardsLeft " << G.CardsLeft << " with " << onPiles << " on Piles";
    return ::testing::AssertionSuccess();
}

struct Tally {
    int moved[4] = {}; // onto Rooms, Piles, occupied Columns, empty Columns
    int refusedCapacity = 0;
    int notAllowed = 0;
};

// One drop of the card picked up at `origin` (0..3 a Room, 4..11 a Column)
// on a target of `kind` (0 Room, 1 Pile, 2 Column) with index `target`,
// checked against what the outcome claims. The selection is ended after.
void TryDrop(std::mt19937& rng, int origin, int kind, int target, Tally& tally, MoveResult& result)
{
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    if (origin < 4)
        SelectRoom(origin);
    else
        SelectColumn(origin - 4);
    const int selectedPlace = G.SelectedPlace, selectedSlot = G.SelectedSlot;
    const bool fromRoom = G.SelectState == 1;

    const TableSnapshot before = TableSnapshot::Take();
    MoveOutcome out;
    int bucket = kind;
    if (kind == 0) {
        out = MoveToFreeRoom(target);
    } else if (kind == 1) {
        out = MoveToPile(target);
    } else if (LastSlot(target) >= 0) {
        const int n = MeasureTransfer(target, LastSlot(target));
        out = MoveToColumn(target, pick(5) == 0 ? pick(6) : n); // sometimes a wrong count
    } else {
        const EmptyColumnPlan plan = PlanEmptyColumnMove(target);
        const int answers[3] = {plan.n, 1, pick(7)};
        out = MoveToEmptyColumn(target, answers[pick(3)]);
        bucket = 3;
    }
    result = out.result;

    switch (out.result) {
    case MoveResult::NotAllowed:
        ASSERT_TRUE(TableSnapshot::Take() == before) << "silent refusal changed the table";
        ++tally.notAllowed;
        break;
    case MoveResult::RefusedCapacity: {
        ASSERT_FALSE(fromRoom);
        ASSERT_GE(out.capacity, 1);
        TableSnapshot expected = before;
        expected.columns[selectedPlace].drawMode[selectedSlot] = DrawNormal;
        expected.columnChanged[selectedPlace] = 1;
        ASSERT_TRUE(TableSnapshot::Take() == expected) << "a refusal may only redraw the card";
        ++tally.refusedCapacity;
        break;
    }
    case MoveResult::Moved:
        ASSERT_FALSE(out.statusText.empty());
        ASSERT_FALSE(TableSnapshot::Take() == before);
        ++tally.moved[bucket];
        break;
    }
    ASSERT_TRUE(TableIsWhole());

    // The window ends or keeps the selection; here it always ends.
    if (fromRoom) {
        if (G.Rooms[selectedPlace].occupied)
            G.Rooms[selectedPlace].drawMode = DrawNormal;
    } else if (G.Columns[selectedPlace].occupied[selectedSlot]) {
        G.Columns[selectedPlace].drawMode[selectedSlot] = DrawNormal;
    }
    G.SelectState = 0;
}

TEST(RandomPlay, TableStaysWhole)
{
    std::mt19937 rng(77);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    Tally tally;

    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        ResetGameState();
        const int orders[2][4] = {{0, 1, 2, 3}, {3, 2, 1, 0}};
        for (int i = 0; i < 4; ++i)
            G.PileSuit[i] = orders[seed % 2][i];
        ClearTable();
        RandomSeed(seed);
        ShuffleCards();
        DealCards();
        ASSERT_TRUE(TableIsWhole());

        // Each step drops random cards on random places until one drop is
        // makes a move, so the game goes on between the refusals.
        for (int step = 0; step < 300; ++step) {
            bool decided = false;
            for (int attempt = 0; attempt < 60 && !decided; ++attempt) {
                std::vector<int> origins;
                for (int r = 0; r < RoomCount; ++r)
                    if (G.Rooms[r].occupied)
                        origins.push_back(r);
                for (int k = 0; k < ColumnCount; ++k)
                    if (LastSlot(k) >= 0)
                        origins.push_back(4 + k);
                if (origins.empty())
                    break;
                const int origin = origins[pick(static_cast<int>(origins.size()))];
                const int kind = pick(3);
                int target = pick(kind == 2 ? ColumnCount : 4);
                if (kind == 2 && pick(2) == 0) // empty Columns are rare: aim at them often
                    for (int k = 0; k < ColumnCount; ++k)
                        if (LastSlot(k) < 0)
                            target = k;
                MoveResult result = MoveResult::NotAllowed;
                TryDrop(rng, origin, kind, target, tally, result);
                ASSERT_FALSE(::testing::Test::HasFatalFailure())
                    << "seed " << seed << " step " << step << " origin " << origin << " kind " << kind
                    << " target " << target;
                decided = result == MoveResult::Moved;
            }
        }
    }
    std::printf("moves onto Rooms %d, Piles %d, Columns %d, empty Columns %d; capacity refusals %d, "
                "silent refusals %d\n",
                tally.moved[0], tally.moved[1], tally.moved[2], tally.moved[3], tally.refusedCapacity,
                tally.notAllowed);
    // The walk must have reached every kind of move, or it proves little.
    EXPECT_GT(tally.moved[0], 200);
    EXPECT_GT(tally.moved[1], 50);
    EXPECT_GT(tally.moved[2], 200);
    EXPECT_GT(tally.moved[3], 50);
    EXPECT_GT(tally.refusedCapacity, 10);
}

} // namespace
