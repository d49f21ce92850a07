// SPDX-License-Identifier: GPL-3.0-or-later
// Random play through the move operations: whatever is tried, legal or
// not, the table must stay whole, every drop must do what its verdict
// said, and undo must bring back the table of the last pick-up.
#include "game2/core/deal.h"
#include "game2/core/moves.h"
#include "game2/core/rules.h"
#include "tests/core/table_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <random>
#include <vector>

using namespace game2;
using namespace game2::testing;

namespace {

const CardLayout Small;

// Every card in exactly one place, Columns without holes, Piles in suit
// order, CardsLeft matching the Piles.
::testing::AssertionResult TableIsWhole(const Table& t)
{
    int seen[52] = {};
    for (int k = 0; k < ColumnCount; ++k) {
        const int last = LastSlot(t, k);
        for (int s = 0; s <= last; ++s) {
            if (!t.Columns[k].occupied[s])
                return ::testing::AssertionFailure() << "hole in Column " << k << " slot " << s;
            const int card = t.Columns[k].card[s];
            if (card < 0 || card >= 52)
                return ::testing::AssertionFailure() << "bad card " << card << " in Column " << k;
            ++seen[card];
        }
    }
    for (const PlaceRec& room : t.Rooms)
        if (room.occupied)
            ++seen[room.card];
    int onPiles = 0;
    for (int rank = 0; rank < RankCount; ++rank)
        for (int suit = 0; suit < 4; ++suit)
            if (t.OnPile[rank][suit]) {
                ++seen[rank * 4 + suit];
                ++onPiles;
            }
    for (int card = 0; card < 52; ++card)
        if (seen[card] != 1)
            return ::testing::AssertionFailure() << "card " << card << " found " << seen[card] << " times";
    for (int p = 0; p < PileCount; ++p) {
        const int suit = t.PileSuit[p];
        const int top = t.Piles[p].occupied ? CardRank(t.Piles[p].card) : -1;
        if (t.Piles[p].occupied && CardSuit(t.Piles[p].card) != suit)
            return ::testing::AssertionFailure() << "Pile " << p << " holds another suit";
        for (int rank = 0; rank < RankCount; ++rank)
            if ((t.OnPile[rank][suit] != 0) != (rank <= top))
                return ::testing::AssertionFailure() << "Pile " << p << " out of order at rank " << rank;
    }
    if (t.CardsLeft != 52 - onPiles)
        return ::testing::AssertionFailure() << "CardsLeft " << t.CardsLeft << " with " << onPiles << " on Piles";
    return ::testing::AssertionSuccess();
}

struct Tally {
    int moved[4] = {}; // onto Rooms, Piles, occupied Columns, empty Columns
    int refusedCapacity = 0;
    int notAllowed = 0;
    int undone = 0;
};

// One drop of the card picked up at `origin` (0..3 a Room, 4..11 a Column)
// on a target of `kind` (0 Room, 1 Pile, 2 Column) with index `target`,
// checked against its verdict and against what the outcome claims. The
// selection is ended after; now and then the move is taken back.
void TryDrop(Table& t, std::mt19937& rng, int origin, int kind, int target, Tally& tally, MoveResult& result)
{
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Whether a move made now is taken back; the table is kept only then.
    const bool takeBack = pick(10) == 0;
    std::optional<Table> beforePickUp;
    if (takeBack)
        beforePickUp = t;
    const bool fromRoom = origin < 4;
    ASSERT_TRUE(SelectCard(t, fromRoom ? Selection::Room : Selection::Column, fromRoom ? origin : origin - 4));
    const int selectedPlace = t.SelectedPlace, selectedSlot = t.SelectedSlot;

    DropTarget where{TargetKind::FreeRoom, target};
    int bucket = kind;
    if (kind == 1)
        where.kind = TargetKind::Pile;
    else if (kind == 2 && LastSlot(t, target) >= 0)
        where.kind = TargetKind::Column;
    else if (kind == 2) {
        where.kind = TargetKind::EmptyColumn;
        bucket = 3;
    }
    // Now and then an empty Column is taken for an occupied one or the
    // other way round: such a drop must never move anything.
    if (kind == 2 && pick(10) == 0)
        where.kind = where.kind == TargetKind::Column ? TargetKind::EmptyColumn : TargetKind::Column;
    const DropVerdict verdict = JudgeDrop(t, where);

    // The count the player ends up with: the judged one, the answer No to
    // the question, or now and then a wrong one.
    int cards = verdict.cards;
    if (pick(5) == 0)
        cards = pick(7);
    else if (verdict.askMoreThanOne && pick(2) == 0)
        cards = 1;
    const bool countAllowed =
        where.kind == TargetKind::EmptyColumn ? cards >= 1 && cards <= verdict.cards : cards == verdict.cards;

    const Table held = t;
    const MoveOutcome out = CarryOutDrop(t, Small, where, cards);
    result = out.result;

    switch (out.result) {
    case MoveResult::NotAllowed:
        ASSERT_TRUE(verdict.fit == DropFit::No || (verdict.fit == DropFit::Fits && !countAllowed))
            << "a drop judged to fit was refused";
        ASSERT_TRUE(SameTable(t, held)) << "silent refusal changed the table";
        ++tally.notAllowed;
        break;
    case MoveResult::RefusedCapacity: {
        ASSERT_EQ(verdict.fit, DropFit::RefusedCapacity);
        ASSERT_EQ(out.capacity, verdict.capacity);
        ASSERT_FALSE(fromRoom);
        ASSERT_GE(out.capacity, 1);
        Table expected = held;
        expected.Columns[selectedPlace].drawMode[selectedSlot] = DrawMode::Normal;
        expected.ColumnChanged[selectedPlace] = true;
        ASSERT_TRUE(SameTable(t, expected)) << "a refusal may only redraw the card";
        ++tally.refusedCapacity;
        break;
    }
    case MoveResult::Moved:
        ASSERT_EQ(verdict.fit, DropFit::Fits);
        ASSERT_TRUE(countAllowed);
        ASSERT_FALSE(out.statusText.empty());
        ASSERT_FALSE(SameCards(t, held)) << "a move left the cards where they were";
        ++tally.moved[bucket];
        break;
    }
    ASSERT_TRUE(TableIsWhole(t));

    // The window ends the selection either way.
    Deselect(t);

    if (out.result == MoveResult::Moved && takeBack) {
        ASSERT_TRUE(RestoreUndoCopy(t));
        ASSERT_TRUE(SameCards(t, *beforePickUp)) << "undo did not bring back the table of the pick-up";
        ASSERT_TRUE(t.AutoTransferHeld);
        ASSERT_FALSE(RestoreUndoCopy(t)) << "a second undo";
        ++tally.undone;
    }
}

TEST(RandomPlay, TableStaysWhole)
{
    std::mt19937 rng(77);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    Tally tally;

    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        Table t;
        const int orders[2][4] = {{0, 1, 2, 3}, {3, 2, 1, 0}};
        SetPileSuits(t, orders[seed % 2]);
        ClearTable(t, Small);
        RandomSeed(t, seed);
        ShuffleCards(t);
        DealCards(t, Small);
        ASSERT_TRUE(TableIsWhole(t));

        // Each step drops random cards on random places until one drop
        // makes a move, so the game goes on between the refusals.
        for (int step = 0; step < 300; ++step) {
            bool decided = false;
            for (int attempt = 0; attempt < 60 && !decided; ++attempt) {
                std::vector<int> origins;
                for (int r = 0; r < RoomCount; ++r)
                    if (t.Rooms[r].occupied)
                        origins.push_back(r);
                for (int k = 0; k < ColumnCount; ++k)
                    if (LastSlot(t, k) >= 0)
                        origins.push_back(4 + k);
                if (origins.empty())
                    break;
                const int origin = origins[pick(static_cast<int>(origins.size()))];
                const int kind = pick(3);
                int target = pick(kind == 2 ? ColumnCount : 4);
                if (kind == 2 && pick(2) == 0) // empty Columns are rare: aim at them often
                    for (int k = 0; k < ColumnCount; ++k)
                        if (LastSlot(t, k) < 0)
                            target = k;
                MoveResult result = MoveResult::NotAllowed;
                TryDrop(t, rng, origin, kind, target, tally, result);
                ASSERT_FALSE(::testing::Test::HasFatalFailure()) << "seed " << seed << " step " << step << " origin "
                                                                 << origin << " kind " << kind << " target " << target;
                decided = result == MoveResult::Moved;
            }
        }
    }
    std::printf("moves onto Rooms %d, Piles %d, Columns %d, empty Columns %d; capacity refusals %d, "
                "silent refusals %d, undone %d\n",
                tally.moved[0], tally.moved[1], tally.moved[2], tally.moved[3], tally.refusedCapacity, tally.notAllowed,
                tally.undone);
    // The walk must have reached every kind of move, or it proves little.
    EXPECT_GT(tally.moved[0], 200);
    EXPECT_GT(tally.moved[1], 50);
    EXPECT_GT(tally.moved[2], 200);
    EXPECT_GT(tally.moved[3], 50);
    EXPECT_GT(tally.refusedCapacity, 10);
    EXPECT_GT(tally.undone, 50);
}

} // namespace
