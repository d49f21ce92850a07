// SPDX-License-Identifier: GPL-3.0-or-later
// Random games: dealt from seeds, played by random legal moves, with the
// automatic transfer run between them as the game loop runs it and an
// occasional undo. After every call the table must be whole, the transfer
// must have taken only a safe card, the first one in scan order, and undo
// must put back exactly what was there. The next-move check is held
// against the move rules on every table met.
#include "game2/core/auto_transfer.h"
#include "game2/core/deal.h"
#include "game2/core/moves.h"
#include "game2/core/next_moves.h"
#include "game2/core/rules.h"
#include "tests/core/table_equality.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using namespace game2;

namespace {

using game2::testing::SameCardPlaces;

const CardLayout Small;

bool AllFourUp(const Table& t, int rank)
{
    return t.OnPile[rank][0] && t.OnPile[rank][1] && t.OnPile[rank][2] && t.OnPile[rank][3];
}

// Every card in exactly one place, Columns without holes and at most 18
// deep, each Pile an unbroken run of its own suit matching OnPile, and
// CardsLeft matching the Piles.
::testing::AssertionResult TableIsWhole(const Table& t)
{
    int seen[52] = {};
    for (int k = 0; k < ColumnCount; ++k) {
        const ColumnRec& c = t.Columns[k];
        bool ended = false;
        for (int s = 0; s < ColumnSlots; ++s) {
            if (!c.occupied[s]) {
                ended = true;
                continue;
            }
            if (ended)
                return ::testing::AssertionFailure() << "hole in Column " << k << " above slot " << s;
            if (!IsCard(c.card[s]))
                return ::testing::AssertionFailure() << "bad card " << c.card[s] << " in Column " << k;
            ++seen[c.card[s]];
        }
    }
    for (int i = 0; i < RoomCount; ++i)
        if (t.Rooms[i].occupied) {
            if (!IsCard(t.Rooms[i].card))
                return ::testing::AssertionFailure() << "bad card in Room " << i;
            ++seen[t.Rooms[i].card];
        }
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
        const PlaceRec& pile = t.Piles[p];
        if (pile.occupied && CardSuit(pile.card) != suit)
            return ::testing::AssertionFailure() << "Pile " << p << " holds another suit";
        const int top = pile.occupied ? CardRank(pile.card) : -1;
        for (int rank = 0; rank < RankCount; ++rank)
            if ((t.OnPile[rank][suit] != 0) != (rank <= top))
                return ::testing::AssertionFailure() << "Pile " << p << " and OnPile disagree at rank " << rank;
    }
    if (t.CardsLeft != 52 - onPiles)
        return ::testing::AssertionFailure() << "CardsLeft " << t.CardsLeft << " with " << onPiles << " up";
    return ::testing::AssertionSuccess();
}

// The lowest rank not all up, but at least 1; 13 when everything is up.
int LowestIncompleteRank(const Table& t)
{
    for (int r = 0; r < RankCount; ++r)
        if (!AllFourUp(t, r))
            return r == 0 ? 1 : r;
    return RankCount;
}

bool AnyPileAccepts(const Table& t, int card)
{
    for (int p = 0; p < PileCount; ++p)
        if (PileAccepts(t, p, card))
            return true;
    return false;
}

bool ColumnQualifies(const Table& t, int k)
{
    const int s = LastSlot(t, k);
    if (s < 0)
        return false;
    const int card = t.Columns[k].card[s];
    const int rank = CardRank(card);
    return (rank == 0 || rank == t.NextRank) && AnyPileAccepts(t, card);
}

bool RoomQualifies(const Table& t, int i)
{
    return t.Rooms[i].occupied && CardRank(t.Rooms[i].card) == t.NextRank && AnyPileAccepts(t, t.Rooms[i].card);
}

// ---- random play ----

struct PlayerMove {
    Selection kind;
    int place;
    DropTarget target;
    int cards;
    bool ask; // into an empty Column: the player is asked, and may say No
};

// Every move the player could make now, found by picking each card up on
// a copy of the table and judging every target.
std::vector<PlayerMove> LegalMoves(const Table& t)
{
    std::vector<PlayerMove> moves;
    auto judge = [&](Selection kind, int place) {
        Table probe = t;
        if (!SelectCard(probe, kind, place))
            return;
        auto consider = [&](TargetKind target, int index) {
            const DropVerdict v = JudgeDrop(probe, {target, index});
            if (v.fit == DropFit::Fits)
                moves.push_back({kind, place, {target, index}, v.cards, v.askMoreThanOne});
        };
        for (int i = 0; i < RoomCount; ++i)
            consider(TargetKind::FreeRoom, i);
        for (int p = 0; p < PileCount; ++p)
            consider(TargetKind::Pile, p);
        for (int k = 0; k < ColumnCount; ++k)
            if (!(kind == Selection::Column && k == place))
                consider(t.Columns[k].occupied[0] ? TargetKind::Column : TargetKind::EmptyColumn, k);
    };
    for (int i = 0; i < RoomCount; ++i)
        judge(Selection::Room, i);
    for (int k = 0; k < ColumnCount; ++k)
        judge(Selection::Column, k);
    return moves;
}

// Carries out a move the player picked and ends the selection, as the
// mouse handler does.
MoveOutcome Play(Table& t, const PlayerMove& m, int cards)
{
    if (!SelectCard(t, m.kind, m.place))
        return {};
    const MoveOutcome out = CarryOutDrop(t, Small, m.target, cards);
    t.SelectState = Selection::None;
    return out;
}

// How promising a table looks to the player: cards up first, then free
// places, then how few cards lie on the low cards still in the Columns.
int Promise(const Table& t)
{
    int buried = 0;
    for (int k = 0; k < ColumnCount; ++k) {
        const int last = LastSlot(t, k);
        for (int s = 0; s <= last; ++s)
            if (CardRank(t.Columns[k].card[s]) <= t.NextRank + 1)
                buried += last - s;
    }
    return 100 * (52 - t.CardsLeft) + 8 * CountFreeRooms(t) + 12 * CountEmptyColumns(t) - buried;
}

class RandomGame {
public:
    explicit RandomGame(std::uint32_t seed) : rng_(seed)
    {
        ClearTable(t, Small);
        RandomSeed(t, seed);
        ShuffleCards(t);
        DealCards(t, Small);
        // As the game loop starts a game.
        t.NextRank = 1;
        t.DeepestSlot = 0;
        t.AutoTransferHeld = true;
        t.UndoSaved = false;
        details_ = rng_() % 2 == 0;
    }

    Table t;

    int Pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

    // One legal move; false when none is left. Mostly the move that looks
    // best after its automatic transfers (tried on a copy of the table),
    // now and then any move, so that games both get far and wander.
    bool PlayerMoves()
    {
        const std::vector<PlayerMove> moves = LegalMoves(t);
        if (moves.empty())
            return false;
        std::size_t chosen = static_cast<std::size_t>(Pick(static_cast<int>(moves.size())));
        std::vector<int> cards(moves.size());
        for (std::size_t i = 0; i < moves.size(); ++i)
            cards[i] = moves[i].ask && Pick(3) == 0 ? 1 : moves[i].cards; // the player sometimes says No
        if (Pick(4) != 0) {
            int best = 0;
            for (std::size_t i = 0; i < moves.size(); ++i) {
                Table trial = t;
                Play(trial, moves[i], cards[i]);
                for (int n = 0; n < 60 && !trial.AutoTransferHeld && TransferStep(trial, false).transfer; ++n) { }
                const int promise = Promise(trial) * 8 + Pick(8);
                if (i == 0 || promise > best) {
                    best = promise;
                    chosen = i;
                }
            }
        }

        beforeMove = t;
        const MoveOutcome out = Play(t, moves[chosen], cards[chosen]);
        EXPECT_EQ(out.result, MoveResult::Moved);
        ++movesMade;
        return out.result == MoveResult::Moved;
    }

    // The automatic transfer, one call, in the two halves the window uses,
    // checked before and after each half.
    bool TransferOnce()
    {
        const Table before = t;
        const AutoTransferScan scan = ScanForPileTransfer(t, details_);
        ++calls;
        EXPECT_FALSE(scan.cardHeld);

        // The rank bookkeeping: marks exactly on the complete ranks,
        // NextRank the lowest incomplete rank.
        for (int r = 0; r < RankCount; ++r)
            EXPECT_EQ(t.OnPile[r][RankCompleteMark] != 0, AllFourUp(t, r)) << "rank " << r;
        EXPECT_EQ(t.NextRank, LowestIncompleteRank(t));
        EXPECT_EQ(scan.won, t.NextRank >= RankCount);
        for (const RankCleared& cleared : scan.ranksCleared)
            EXPECT_EQ(before.OnPile[cleared.rank][RankCompleteMark], 0);

        // The depth watch.
        EXPECT_GE(t.DeepestSlot, before.DeepestSlot);
        EXPECT_EQ(scan.detailsOff, details_ && t.DeepestSlot > before.DeepestSlot && t.DeepestSlot >= 9);
        if (scan.detailsOff)
            ++detailsOff;

        EXPECT_TRUE(SameCardPlacesExceptRanks(before));

        if (!scan.transfer) {
            // Nothing safe was left behind.
            for (int k = 0; k < ColumnCount; ++k) {
                EXPECT_FALSE(ColumnQualifies(t, k)) << "Column " << k;
                EXPECT_GE(t.DeepestSlot, LastSlot(t, k));
            }
            for (int i = 0; i < RoomCount; ++i)
                EXPECT_FALSE(RoomQualifies(t, i)) << "Room " << i;
            EXPECT_TRUE(TableIsWhole(t));
            return false;
        }

        const PileTransfer& m = *scan.transfer;
        const int rank = CardRank(m.card);
        EXPECT_TRUE(rank == 0 || rank == t.NextRank) << "card " << m.card << " with NextRank " << t.NextRank;
        // A Two needs only its own Ace; from the Threes on every lower rank
        // must be up.
        if (rank >= 2) {
            for (int r = 0; r < rank; ++r)
                EXPECT_TRUE(AllFourUp(t, r)) << "card " << m.card << " went up before rank " << r << " was complete";
        }
        // The first qualifying card in scan order: lower Columns first,
        // any Column before a Room.
        const int columnsBefore = m.from == TransferSource::Column ? m.place : ColumnCount;
        for (int k = 0; k < columnsBefore; ++k)
            EXPECT_FALSE(ColumnQualifies(t, k)) << "Column " << k << " was passed over";
        if (m.from == TransferSource::Room) {
            EXPECT_NE(rank, 0);
            for (int i = 0; i < m.place; ++i)
                EXPECT_FALSE(RoomQualifies(t, i)) << "Room " << i << " was passed over";
        }
        for (int p = 0; p < m.pile; ++p)
            EXPECT_FALSE(PileAccepts(t, p, m.card));

        EXPECT_TRUE(LayOnPile(t, m));
        EXPECT_EQ(t.Piles[m.pile].card, m.card);
        EXPECT_TRUE(ClearTransferOrigin(t, m));
        EXPECT_TRUE(TableIsWhole(t));
        ++sent;
        return true;
    }

    // The game loop's passes until the transfer has nothing more to do.
    void RunTransfer()
    {
        for (int guard = 0; guard < 60 && !t.AutoTransferHeld; ++guard)
            if (!TransferOnce())
                return;
    }

    // Until the game is won, or has sent no new card up for 40 turns.
    bool KeepsGoing(int turn)
    {
        if (t.CardsLeft < lowestLeft_) {
            lowestLeft_ = t.CardsLeft;
            lastProgress_ = turn;
        }
        return !IsWon(t) && turn - lastProgress_ < 40;
    }

    Table beforeMove;
    int movesMade = 0;
    int calls = 0;
    int sent = 0;
    int detailsOff = 0;

private:
    // The scan alone changes no card place.
    ::testing::AssertionResult SameCardPlacesExceptRanks(const Table& before) const
    {
        Table a = t;
        for (int r = 0; r < RankCount; ++r)
            a.OnPile[r][RankCompleteMark] = before.OnPile[r][RankCompleteMark];
        a.NextRank = before.NextRank;
        return SameCardPlaces(a, before);
    }

    std::mt19937 rng_;
    bool details_ = false;
    int lowestLeft_ = 52;
    int lastProgress_ = 0;
};

TEST(AutoTransferRandom, RandomGamesKeepTheTableWholeAndUndoExact)
{
    int won = 0, undos = 0, sent = 0, detailsOff = 0, heldChecks = 0;
    for (std::uint32_t seed = 1; seed <= 80; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomGame g(seed);
        ASSERT_TRUE(TableIsWhole(g.t));

        // At the start of a game nothing goes up until the player moves.
        ASSERT_TRUE(g.t.AutoTransferHeld);

        for (int turn = 0; turn < 200 && g.KeepsGoing(turn); ++turn) {
            if (!g.PlayerMoves())
                break;
            ASSERT_TRUE(TableIsWhole(g.t));
            g.RunTransfer();
            if (::testing::Test::HasFailure())
                return;

            // Now and then a card is picked up and looked at: while it is
            // held the transfer neither moves nor announces anything.
            if (g.Pick(5) == 0) {
                std::vector<int> columns;
                for (int k = 0; k < ColumnCount; ++k)
                    if (LastSlot(g.t, k) >= 0)
                        columns.push_back(k);
                if (!columns.empty()) {
                    Table held = g.t;
                    ASSERT_TRUE(SelectCard(held, Selection::Column, columns[g.Pick(int(columns.size()))]));
                    const Table before = held;
                    const AutoTransferScan scan = TransferStep(held, true);
                    EXPECT_TRUE(scan.cardHeld);
                    EXPECT_TRUE(scan.ranksCleared.empty());
                    EXPECT_FALSE(scan.transfer.has_value());
                    EXPECT_TRUE(SameCardPlaces(held, before));
                    EXPECT_EQ(held.DeepestSlot, before.DeepestSlot);
                    EXPECT_TRUE(ScanNextMoves(held).cardHeld);
                    ++heldChecks;
                }
            }

            if (!IsWon(g.t) && g.Pick(6) == 0) {
                ASSERT_TRUE(RestoreUndoCopy(g.t));
                EXPECT_TRUE(SameCardPlaces(g.t, g.beforeMove));
                EXPECT_TRUE(g.t.AutoTransferHeld);
                EXPECT_FALSE(RestoreUndoCopy(g.t));
                ASSERT_TRUE(TableIsWhole(g.t));
                ++undos;
            }
        }
        won += IsWon(g.t) ? 1 : 0;
        sent += g.sent;
        detailsOff += g.detailsOff;
    }
    // The games went far enough to mean something: some were won, Columns
    // grew into the details panel, cards were held and moves undone.
    EXPECT_GT(sent, 300);
    EXPECT_GE(won, 1);
    EXPECT_GT(undos, 100);
    EXPECT_GT(detailsOff, 0);
    EXPECT_GT(heldChecks, 100);
    RecordProperty("won", won);
}

// ---- the next-move check against the move rules ----

// What the check should find, worked out by picking each card up on a copy
// of the table and judging it with the drop rules: the same categories,
// pairs in the same order, a run onto a Column only within the capacity.
struct Expected {
    int count[MoveCategoryCount] = {};
    FoundMove found[MoveCategoryCount];
    bool green[MoveCategoryCount][ColumnCount] = {};
};

Expected JudgeEveryPair(const Table& t)
{
    Expected e;
    auto found = [&](MoveCategory c, int from, int to) {
        const int i = static_cast<int>(c);
        ++e.count[i];
        e.found[i] = {from + 1, to + 1};
        e.green[i][from] = true;
    };
    for (int i = 0; i < RoomCount; ++i) {
        Table probe = t;
        if (!SelectCard(probe, Selection::Room, i))
            continue;
        for (int p = 0; p < PileCount; ++p)
            if (JudgeDrop(probe, {TargetKind::Pile, p}).fit == DropFit::Fits)
                found(MoveCategory::RoomToPile, i, p);
    }
    for (int i = 0; i < RoomCount; ++i) {
        Table probe = t;
        if (!SelectCard(probe, Selection::Room, i))
            continue;
        for (int k = 0; k < ColumnCount; ++k)
            if (t.Columns[k].occupied[0] && JudgeDrop(probe, {TargetKind::Column, k}).cards > 0)
                found(MoveCategory::RoomToDeck, i, k);
    }
    for (int k = 0; k < ColumnCount; ++k) {
        Table probe = t;
        if (!SelectCard(probe, Selection::Column, k))
            continue;
        for (int p = 0; p < PileCount; ++p)
            if (JudgeDrop(probe, {TargetKind::Pile, p}).fit == DropFit::Fits)
                found(MoveCategory::DeckToPile, k, p);
    }
    for (int l = 0; l < ColumnCount; ++l) {
        Table probe = t;
        if (!SelectCard(probe, Selection::Column, l))
            continue;
        for (int m = 0; m < ColumnCount; ++m) {
            if (m == l || !t.Columns[m].occupied[0])
                continue;
            const DropVerdict v = JudgeDrop(probe, {TargetKind::Column, m});
            if (v.cards > 0 && !v.overCapacity)
                found(MoveCategory::ColumnToColumn, l, m);
        }
    }
    return e;
}

::testing::AssertionResult CheckAgreesWithTheRules(const Table& t)
{
    const NextMoveCheck check = ScanNextMoves(t);
    const Expected e = JudgeEveryPair(t);
    bool any = false;
    for (int c = 0; c < MoveCategoryCount; ++c) {
        const CategoryFindings& f = check.categories[c];
        if (f.count != e.count[c] || f.found.from != e.found[c].from || f.found.to != e.found[c].to)
            return ::testing::AssertionFailure()
                << "category " << c << ": " << f.count << " moves, last (" << f.found.from << ", " << f.found.to
                << "); the rules give " << e.count[c] << ", (" << e.found[c].from << ", " << e.found[c].to << ")";
        const bool fromRooms = c < 2;
        for (int o = 0; o < f.origins; ++o) {
            const bool emptyColumn = !fromRooms && !t.Columns[o].occupied[0];
            const MoveLight want =
                emptyColumn ? MoveLight::Square : (e.green[c][o] ? MoveLight::Green : MoveLight::Red);
            if (f.lights[o] != want)
                return ::testing::AssertionFailure() << "category " << c << ", light " << o;
        }
        any = any || e.count[c] > 0;
    }
    const int free = CountFreeRooms(t) + CountEmptyColumns(t);
    if (check.freePlaces != free || check.gameOver != (free == 0 && !any))
        return ::testing::AssertionFailure()
            << "verdict: free places " << check.freePlaces << ", game over " << check.gameOver;
    if (check.gameOver && !LegalMoves(t).empty())
        return ::testing::AssertionFailure() << "game over with a legal move left";
    return ::testing::AssertionSuccess();
}

TEST(NextMovesRandom, TheCheckFindsWhatTheMoveRulesAllow)
{
    int tables = 0, pockets = 0, over = 0;
    for (std::uint32_t seed = 101; seed <= 130; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomGame g(seed);
        for (int turn = 0; turn < 200 && g.KeepsGoing(turn); ++turn) {
            ASSERT_TRUE(CheckAgreesWithTheRules(g.t));
            const NextMoveCheck check = ScanNextMoves(g.t);
            ++tables;
            pockets += check.remark == MoveRemark::Pocket ? 1 : 0;
            if (check.gameOver) {
                ++over;
                break;
            }
            if (!g.PlayerMoves())
                break;
            g.RunTransfer();
            if (::testing::Test::HasFailure())
                return;
        }
    }
    // Crowded tables and lost games were among them.
    EXPECT_GT(tables, 1000);
    EXPECT_GT(pockets, 0);
    EXPECT_GT(over, 0);
    RecordProperty("pockets", pockets);
    RecordProperty("over", over);
}

} // namespace
