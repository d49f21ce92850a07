// The automatic transfer to the Piles on tables laid out by hand: which
// card goes up and in what order, the rank bookkeeping, the depth watch for
// the transfer details panel, the two halves of a move, and undo after
// automatic transfers.
#include "game2/core/auto_transfer.h"
#include "game2/core/moves.h"
#include "game2/core/rules.h"
#include "tests/core/table_equality.h"
#include "tests/support/table_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace game2;

namespace {

using game2::testing::SameCardPlaces;
using layout::Card;

enum Suit { Hearts = 0, Diamonds = 1, Spades = 2, Clubs = 3 };

const CardLayout Small;

// A running game with nothing on the table, automatic transfer free to run.
Table EmptyTable()
{
    Table t;
    ClearTable(t, Small);
    t.CardsLeft = 52;
    t.NextRank = 1;
    t.DeepestSlot = 0;
    t.GameRunning = true;
    t.GameDealt = true;
    t.AutoTransferHeld = false;
    for (bool& changed : t.ColumnChanged)
        changed = false;
    return t;
}

void Column(Table& t, int column, const std::vector<int>& cards) { layout::LayColumn(t, Small, column, cards); }

// A Column of `length` Kings of Hearts: deep, but nothing in it goes up.
void FillerColumn(Table& t, int column, int length)
{
    Column(t, column, std::vector<int>(static_cast<std::size_t>(length), Card(13, Hearts)));
}

void Room(Table& t, int room, int card)
{
    t.Rooms[room].occupied = 1;
    t.Rooms[room].card = card;
    t.Rooms[room].drawMode = DrawMode::Normal;
}

// Pile `pile` from the Ace of its suit up to `topFace`, marked as up and
// counted off CardsLeft.
void Pile(Table& t, int pile, int topFace)
{
    const int suit = t.PileSuit[pile];
    for (int face = 1; face <= topFace; ++face) {
        t.OnPile[face - 1][suit] = 1;
        --t.CardsLeft;
    }
    t.Piles[pile].occupied = 1;
    t.Piles[pile].card = Card(topFace, suit);
    t.Piles[pile].drawMode = DrawMode::Normal;
}

void Piles(Table& t, int hearts, int diamonds, int spades, int clubs)
{
    const int faces[PileCount] = {hearts, diamonds, spades, clubs};
    for (int p = 0; p < PileCount; ++p)
        if (faces[p] > 0)
            Pile(t, p, faces[p]);
}

// Ranks 0..ranks-1 marked complete, as earlier calls left them.
void MarkComplete(Table& t, int ranks)
{
    for (int r = 0; r < ranks; ++r)
        t.OnPile[r][RankCompleteMark] = 1;
}

// Where a card is expected to come from and go to.
struct Expected {
    TransferSource from;
    int place;
    int slot;
    int card;
    int pile;
    const char* text;
};

struct PickCase {
    const char* name;
    std::function<void(Table&)> lay;
    std::optional<Expected> expected; // none: nothing goes up
    int nextRank;                     // NextRank after the call
};

TEST(AutoTransferPick, SendsUpTheCardTheRulesAllowInScanOrder)
{
    const std::vector<PickCase> cases = {
        {"an Ace goes up while NextRank is 1",
         [](Table& t) { Column(t, 4, {Card(13, Hearts), Card(1, Spades)}); },
         Expected{TransferSource::Column, 4, 1, Card(1, Spades), 2, "Autom. -> Pile[ 3 ]: Ace of Spades"}, 1},
        {"a Two goes up once its own Ace is up, other Aces still in play",
         [](Table& t) {
             Piles(t, 1, 0, 0, 0);
             Column(t, 0, {Card(1, Spades), Card(2, Hearts)});
             Column(t, 1, {Card(1, Diamonds), Card(9, Clubs)});
         },
         Expected{TransferSource::Column, 0, 1, Card(2, Hearts), 0, "Autom. -> Pile[ 1 ]: 2 of Hearts"}, 1},
        {"a Three waits while one Two is still in play",
         [](Table& t) {
             Piles(t, 2, 2, 2, 1);
             Column(t, 0, {Card(3, Hearts)});
             Column(t, 1, {Card(2, Clubs), Card(13, Hearts)});
         },
         std::nullopt, 1},
        {"a Three goes up once all four Twos are up",
         [](Table& t) {
             Piles(t, 2, 2, 2, 2);
             Column(t, 0, {Card(3, Hearts)});
         },
         Expected{TransferSource::Column, 0, 0, Card(3, Hearts), 0, "Autom. -> Pile[ 1 ]: 3 of Hearts"}, 2},
        {"Aces completing raise NextRank, the Twos set it back: a Three stays",
         [](Table& t) {
             Piles(t, 2, 1, 1, 1);
             Column(t, 0, {Card(3, Hearts)});
         },
         std::nullopt, 1},
        {"a NextRank above an incomplete rank is set back to it",
         [](Table& t) {
             Piles(t, 5, 2, 2, 2);
             MarkComplete(t, 2);
             t.NextRank = 5;
             Column(t, 0, {Card(6, Hearts)});
             Column(t, 1, {Card(3, Diamonds)});
         },
         Expected{TransferSource::Column, 1, 0, Card(3, Diamonds), 1, "Autom. -> Pile[ 2 ]: 3 of Diamonds"}, 2},
        {"a card above NextRank stays even when its Pile would take it",
         [](Table& t) {
             Piles(t, 4, 2, 2, 2);
             MarkComplete(t, 2);
             t.NextRank = 2;
             Column(t, 0, {Card(5, Hearts)});
         },
         std::nullopt, 2},
        {"the lower-numbered Column goes first",
         [](Table& t) {
             Column(t, 2, {Card(13, Hearts), Card(1, Diamonds)});
             Column(t, 5, {Card(1, Clubs)});
         },
         Expected{TransferSource::Column, 2, 1, Card(1, Diamonds), 1, "Autom. -> Pile[ 2 ]: Ace of Diamonds"}, 1},
        {"a qualifying card no Pile takes is passed over for the next Column",
         [](Table& t) {
             Column(t, 0, {Card(2, Diamonds)});
             Column(t, 1, {Card(1, Diamonds)});
         },
         Expected{TransferSource::Column, 1, 0, Card(1, Diamonds), 1, "Autom. -> Pile[ 2 ]: Ace of Diamonds"}, 1},
        {"a Column's card goes before a Room's",
         [](Table& t) {
             Piles(t, 1, 0, 0, 0);
             Room(t, 0, Card(2, Hearts));
             Column(t, 6, {Card(1, Clubs)});
         },
         Expected{TransferSource::Column, 6, 0, Card(1, Clubs), 3, "Autom. -> Pile[ 4 ]: Ace of Clubs"}, 1},
        {"a Room's card goes when no Column card qualified",
         [](Table& t) {
             Piles(t, 1, 0, 0, 0);
             Room(t, 1, Card(2, Hearts));
             Column(t, 0, {Card(2, Spades)});
             Column(t, 3, {Card(5, Hearts)});
         },
         Expected{TransferSource::Room, 1, 0, Card(2, Hearts), 0, "Autom. -> Pile[ 1 ]: 2 of Hearts"}, 1},
        {"the lower-numbered Room goes first",
         [](Table& t) {
             Piles(t, 2, 2, 2, 2);
             Room(t, 3, Card(3, Hearts));
             Room(t, 2, Card(3, Clubs));
         },
         Expected{TransferSource::Room, 2, 0, Card(3, Clubs), 3, "Autom. -> Pile[ 4 ]: 3 of Clubs"}, 2},
        {"a Room's card of another rank stays",
         [](Table& t) {
             Piles(t, 4, 2, 2, 2);
             Room(t, 0, Card(5, Hearts));
         },
         std::nullopt, 2},
        {"the first Pile that takes the card gets it, by the Piles' suit order",
         [](Table& t) {
             SetPileSuits(t, {3, 2, 1, 0});
             Column(t, 7, {Card(1, Hearts)});
         },
         Expected{TransferSource::Column, 7, 0, Card(1, Hearts), 3, "Autom. -> Pile[ 4 ]: Ace of Hearts"}, 1},
        {"a Queen goes up with her own name",
         [](Table& t) {
             Piles(t, 11, 12, 11, 11);
             MarkComplete(t, 11);
             t.NextRank = 11;
             Column(t, 3, {Card(12, Spades)});
         },
         Expected{TransferSource::Column, 3, 0, Card(12, Spades), 2, "Autom. -> Pile[ 3 ]: Queen of Spades"}, 11},
    };

    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.name);
        Table t = EmptyTable();
        c.lay(t);
        const AutoTransferScan scan = TransferStep(t, false);
        EXPECT_FALSE(scan.cardHeld);
        EXPECT_FALSE(scan.won);
        EXPECT_EQ(t.NextRank, c.nextRank);
        ASSERT_EQ(scan.transfer.has_value(), c.expected.has_value());
        if (!c.expected)
            continue;
        const PileTransfer& m = *scan.transfer;
        const Expected& e = *c.expected;
        EXPECT_EQ(m.from, e.from);
        EXPECT_EQ(m.place, e.place);
        EXPECT_EQ(m.slot, e.slot);
        EXPECT_EQ(m.card, e.card);
        EXPECT_EQ(m.pile, e.pile);
        EXPECT_EQ(m.statusText, e.text);
        EXPECT_EQ(t.Piles[e.pile].card, e.card);
        EXPECT_EQ(t.OnPile[CardRank(e.card)][CardSuit(e.card)], 1);
    }
}

TEST(AutoTransferPick, OneCardPerCallAndTheColumnsEmptyOneByOne)
{
    Table t = EmptyTable();
    Piles(t, 1, 1, 0, 0);
    Column(t, 0, {Card(13, Hearts), Card(2, Diamonds), Card(2, Hearts)});
    Column(t, 1, {Card(1, Spades)});
    Room(t, 0, Card(2, Spades));

    const int expected[] = {Card(2, Hearts), Card(2, Diamonds), Card(1, Spades), Card(2, Spades)};
    for (int card : expected) {
        const int before = t.CardsLeft;
        const AutoTransferScan scan = TransferStep(t, false);
        ASSERT_TRUE(scan.transfer.has_value());
        EXPECT_EQ(scan.transfer->card, card);
        EXPECT_EQ(t.CardsLeft, before - 1);
    }
    EXPECT_FALSE(TransferStep(t, false).transfer.has_value());
    EXPECT_FALSE(t.Rooms[0].occupied);
    EXPECT_EQ(LastSlot(t, 0), 0);
    EXPECT_EQ(LastSlot(t, 1), -1);
}

TEST(AutoTransferRanks, AnnouncesEachClearedRankByItsPluralName)
{
    struct Case {
        int rank;
        const char* text;
        int nextRank;
    };
    const Case cases[] = {
        {0, " Rank cleared: Aces", 1}, // raised to 2 and set back to 1 at the Twos
        {1, " Rank cleared: 2s", 2},
        {9, " Rank cleared: 10s", 10},
        {10, " Rank cleared: Jacks", 11},
        {12, " Rank cleared: Kings", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Table t = EmptyTable();
        Piles(t, c.rank + 1, c.rank + 1, c.rank + 1, c.rank + 1);
        MarkComplete(t, c.rank);
        t.NextRank = c.rank == 0 ? 1 : c.rank;

        const AutoTransferScan scan = ScanForPileTransfer(t, false);
        ASSERT_EQ(scan.ranksCleared.size(), 1u);
        EXPECT_EQ(scan.ranksCleared[0].rank, c.rank);
        EXPECT_EQ(scan.ranksCleared[0].statusText, c.text);
        EXPECT_EQ(t.OnPile[c.rank][RankCompleteMark], 1);
        EXPECT_EQ(t.NextRank, c.nextRank);
        EXPECT_EQ(scan.won, c.nextRank == 13);

        // A rank is announced once: the mark keeps it out of later scans.
        const AutoTransferScan again = ScanForPileTransfer(t, false);
        EXPECT_TRUE(again.ranksCleared.empty());
        EXPECT_EQ(t.NextRank, c.nextRank);
    }
}

TEST(AutoTransferRanks, SeveralRanksCompleteAtOnceAreAnnouncedInOrder)
{
    // Aces to Threes are all up but none of them is marked yet.
    Table t = EmptyTable();
    Piles(t, 3, 3, 3, 3);
    Column(t, 0, {Card(4, Clubs)});

    const AutoTransferScan scan = TransferStep(t, false);
    ASSERT_EQ(scan.ranksCleared.size(), 3u);
    EXPECT_EQ(scan.ranksCleared[0].statusText, " Rank cleared: Aces");
    EXPECT_EQ(scan.ranksCleared[1].statusText, " Rank cleared: 2s");
    EXPECT_EQ(scan.ranksCleared[2].statusText, " Rank cleared: 3s");
    EXPECT_EQ(t.NextRank, 3);
    ASSERT_TRUE(scan.transfer.has_value());
    EXPECT_EQ(scan.transfer->card, Card(4, Clubs));
}

TEST(AutoTransferRanks, TheFourthKingIsAnnouncedOnTheNextCallAndTheGameIsWon)
{
    Table t = EmptyTable();
    Piles(t, 13, 13, 13, 12);
    MarkComplete(t, 12);
    t.NextRank = 12;
    Column(t, 5, {Card(13, Clubs)});
    ASSERT_EQ(t.CardsLeft, 1);

    const AutoTransferScan last = TransferStep(t, false);
    ASSERT_TRUE(last.transfer.has_value());
    EXPECT_EQ(last.transfer->statusText, "Autom. -> Pile[ 4 ]: King of Clubs");
    EXPECT_TRUE(last.ranksCleared.empty());
    EXPECT_FALSE(last.won);
    EXPECT_EQ(t.NextRank, 12);
    EXPECT_EQ(t.CardsLeft, 0);

    const AutoTransferScan next = TransferStep(t, false);
    ASSERT_EQ(next.ranksCleared.size(), 1u);
    EXPECT_EQ(next.ranksCleared[0].statusText, " Rank cleared: Kings");
    EXPECT_FALSE(next.transfer.has_value());
    EXPECT_TRUE(next.won);
    EXPECT_EQ(t.NextRank, 13);

    const AutoTransferScan after = TransferStep(t, false);
    EXPECT_TRUE(after.ranksCleared.empty());
    EXPECT_TRUE(after.won);
    EXPECT_EQ(t.NextRank, 13);
}

TEST(AutoTransferHeldCard, NothingMovesAndNothingIsAnnouncedWhileThePlayerHoldsACard)
{
    Table t = EmptyTable();
    Piles(t, 1, 1, 1, 1); // the Aces are complete but not yet marked
    FillerColumn(t, 0, 12);
    Column(t, 3, {Card(2, Hearts)});
    Column(t, 6, {Card(13, Spades), Card(7, Clubs)});
    ASSERT_TRUE(SelectCard(t, Selection::Column, 6));
    const Table before = t;

    for (bool viaStep : {false, true}) {
        SCOPED_TRACE(viaStep ? "TransferStep" : "ScanForPileTransfer");
        const AutoTransferScan scan = viaStep ? TransferStep(t, true) : ScanForPileTransfer(t, true);
        EXPECT_TRUE(scan.cardHeld);
        EXPECT_TRUE(scan.ranksCleared.empty());
        EXPECT_FALSE(scan.detailsOff);
        EXPECT_FALSE(scan.transfer.has_value());
        EXPECT_TRUE(SameCardPlaces(t, before));
        EXPECT_EQ(t.DeepestSlot, 0);
    }

    Deselect(t);
    const AutoTransferScan free = TransferStep(t, true);
    EXPECT_FALSE(free.cardHeld);
    EXPECT_EQ(free.ranksCleared.size(), 1u);
    EXPECT_TRUE(free.detailsOff);
    EXPECT_TRUE(free.transfer.has_value());
}

// ---- the two halves of a move ----

TEST(AutoTransferMove, TheColumnCardIsLaidOnThePileBeforeItsSlotIsEmptied)
{
    Table t = EmptyTable();
    Column(t, 3, {Card(13, Hearts), Card(12, Spades), Card(11, Hearts), Card(10, Clubs), Card(1, Hearts)});
    t.Piles[0].drawMode = DrawMode::Raw; // as an empty Pile might be drawn
    t.Piles[0].card = 53;

    const AutoTransferScan scan = ScanForPileTransfer(t, false);
    ASSERT_TRUE(scan.transfer.has_value());
    const PileTransfer m = *scan.transfer;
    EXPECT_EQ(m.from, TransferSource::Column);
    EXPECT_EQ(m.place, 3);
    EXPECT_EQ(m.slot, 4);
    EXPECT_EQ(m.start.x, 259); // 7 + 3 * 84
    EXPECT_EQ(m.start.y, 184); // 112 + 4 * 18
    EXPECT_EQ(m.pile, 0);
    EXPECT_EQ(m.end.x, 376);
    EXPECT_EQ(m.end.y, 9);
    // The scan alone moves nothing.
    EXPECT_FALSE(t.Piles[0].occupied);
    EXPECT_TRUE(t.Columns[3].occupied[4]);
    EXPECT_EQ(t.CardsLeft, 52);

    ASSERT_TRUE(LayOnPile(t, m));
    EXPECT_TRUE(t.Piles[0].occupied);
    EXPECT_EQ(t.Piles[0].card, Card(1, Hearts));
    EXPECT_EQ(t.Piles[0].drawMode, DrawMode::Normal);
    // During the flight the card still stands at its origin.
    EXPECT_TRUE(t.Columns[3].occupied[4]);
    EXPECT_EQ(t.Columns[3].drawMode[4], DrawMode::Normal);
    EXPECT_FALSE(t.ColumnChanged[3]);
    EXPECT_EQ(t.OnPile[0][Hearts], 0);
    EXPECT_EQ(t.CardsLeft, 52);

    ASSERT_TRUE(ClearTransferOrigin(t, m));
    EXPECT_FALSE(t.Columns[3].occupied[4]);
    EXPECT_EQ(t.Columns[3].drawMode[4], DrawMode::Erase);
    EXPECT_TRUE(t.ColumnChanged[3]);
    EXPECT_EQ(LastSlot(t, 3), 3);
    EXPECT_EQ(t.OnPile[0][Hearts], 1);
    EXPECT_EQ(t.CardsLeft, 51);

    // Neither half can be carried out twice.
    EXPECT_FALSE(LayOnPile(t, m));
    EXPECT_FALSE(ClearTransferOrigin(t, m));
    EXPECT_EQ(t.CardsLeft, 51);
    EXPECT_EQ(LastSlot(t, 3), 3);
}

TEST(AutoTransferMove, ARoomCardFliesAlongTheTopRowAndItsRoomIsErased)
{
    Table t = EmptyTable();
    Piles(t, 0, 1, 0, 0);
    Room(t, 2, Card(2, Diamonds));

    const AutoTransferScan scan = ScanForPileTransfer(t, false);
    ASSERT_TRUE(scan.transfer.has_value());
    const PileTransfer m = *scan.transfer;
    EXPECT_EQ(m.from, TransferSource::Room);
    EXPECT_EQ(m.place, 2);
    EXPECT_EQ(m.start.x, 153);
    EXPECT_EQ(m.start.y, 9);
    EXPECT_EQ(m.end.x, 448);
    EXPECT_EQ(m.end.y, 9);
    EXPECT_EQ(m.statusText, "Autom. -> Pile[ 2 ]: 2 of Diamonds");

    ASSERT_TRUE(LayOnPile(t, m));
    EXPECT_TRUE(t.Rooms[2].occupied);
    ASSERT_TRUE(ClearTransferOrigin(t, m));
    EXPECT_FALSE(t.Rooms[2].occupied);
    EXPECT_EQ(t.Rooms[2].drawMode, DrawMode::Erase);
    for (int k = 0; k < ColumnCount; ++k)
        EXPECT_FALSE(t.ColumnChanged[k]) << "Column " << k;
    EXPECT_EQ(t.Piles[1].card, Card(2, Diamonds));
    EXPECT_EQ(t.OnPile[1][Diamonds], 1);
    EXPECT_EQ(t.CardsLeft, 50);
    EXPECT_FALSE(ClearTransferOrigin(t, m));
    EXPECT_EQ(t.CardsLeft, 50);
}

TEST(AutoTransferMove, AStaleTransferIsRefused)
{
    Table t = EmptyTable();
    Column(t, 0, {Card(1, Clubs)});
    const PileTransfer m = *ScanForPileTransfer(t, false).transfer;

    Table moved = t;
    Column(moved, 0, {Card(1, Clubs), Card(9, Hearts)}); // the card is no longer exposed
    EXPECT_FALSE(ClearTransferOrigin(moved, m));
    EXPECT_EQ(moved.CardsLeft, 52);
    EXPECT_TRUE(moved.Columns[0].occupied[0]);

    Table taken = t;
    Piles(taken, 0, 0, 0, 1); // the Pile has its Ace already
    EXPECT_FALSE(LayOnPile(taken, m));
}

// ---- the depth watch for the transfer details panel ----

TEST(AutoTransferDepth, SwitchesTheDetailsOffWhenAColumnReachesANewDepthOfTenCards)
{
    struct Case {
        const char* name;
        bool details;
        int deepestBefore;
        std::vector<int> lengths; // Columns 0.. with these many filler cards
        bool off;
        int deepestAfter;
    };
    const std::vector<Case> cases = {
        {"ten cards reach slot 9", true, 8, {10}, true, 9},
        {"nine cards stay above the panel", true, 0, {9}, false, 8},
        {"slot 9 again is no new depth", true, 9, {10}, false, 9},
        {"one card deeper than ever before", true, 9, {3, 11}, true, 10},
        {"shallower Columns leave the depth", true, 12, {5, 10, 12}, false, 12},
        {"with the details not wanted the depth is still kept", false, 3, {14}, false, 13},
        {"two new depths in one call", true, 0, {10, 12}, true, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t = EmptyTable();
        t.DeepestSlot = c.deepestBefore;
        for (std::size_t k = 0; k < c.lengths.size(); ++k)
            FillerColumn(t, static_cast<int>(k), c.lengths[k]);
        const AutoTransferScan scan = ScanForPileTransfer(t, c.details);
        EXPECT_EQ(scan.detailsOff, c.off);
        EXPECT_EQ(t.DeepestSlot, c.deepestAfter);
        EXPECT_FALSE(scan.transfer.has_value());
    }
}

TEST(AutoTransferDepth, TheSwitchOffComesAgainEachTimeAColumnGrowsDeeperThanAnyBefore)
{
    Table t = EmptyTable();
    FillerColumn(t, 1, 10);
    EXPECT_TRUE(ScanForPileTransfer(t, true).detailsOff);
    EXPECT_FALSE(ScanForPileTransfer(t, true).detailsOff);

    FillerColumn(t, 4, 10); // as deep, not deeper
    EXPECT_FALSE(ScanForPileTransfer(t, true).detailsOff);

    FillerColumn(t, 4, 11);
    EXPECT_TRUE(ScanForPileTransfer(t, true).detailsOff);

    FillerColumn(t, 4, 3);
    FillerColumn(t, 1, 11); // grows back to a depth seen before
    EXPECT_FALSE(ScanForPileTransfer(t, true).detailsOff);

    FillerColumn(t, 1, 12);
    EXPECT_TRUE(ScanForPileTransfer(t, true).detailsOff);
    EXPECT_EQ(t.DeepestSlot, 11);
}

TEST(AutoTransferDepth, TheColumnScanStopsAtTheCardSentUp)
{
    Table t = EmptyTable();
    Column(t, 0, {Card(13, Hearts), Card(1, Clubs)});
    FillerColumn(t, 5, 12);

    const AutoTransferScan first = TransferStep(t, true);
    ASSERT_TRUE(first.transfer.has_value());
    EXPECT_EQ(first.transfer->place, 0);
    EXPECT_FALSE(first.detailsOff);
    EXPECT_EQ(t.DeepestSlot, 1);

    const AutoTransferScan second = TransferStep(t, true);
    EXPECT_FALSE(second.transfer.has_value());
    EXPECT_TRUE(second.detailsOff);
    EXPECT_EQ(t.DeepestSlot, 11);
}

// ---- undo after automatic transfers ----

// The player drops the last card of Column `from` on the last card of
// Column `to`, as the mouse handler does, and ends the selection.
void PlayerMovesColumnToColumn(Table& t, int from, int to)
{
    ASSERT_TRUE(SelectCard(t, Selection::Column, from));
    const DropTarget target{TargetKind::Column, to};
    const DropVerdict verdict = JudgeDrop(t, target);
    ASSERT_EQ(verdict.fit, DropFit::Fits);
    const MoveOutcome out = CarryOutDrop(t, Small, target, verdict.cards);
    ASSERT_EQ(out.result, MoveResult::Moved);
    t.SelectState = Selection::None;
}

void PlayerMovesColumnToPile(Table& t, int from, int pile)
{
    ASSERT_TRUE(SelectCard(t, Selection::Column, from));
    const DropTarget target{TargetKind::Pile, pile};
    ASSERT_EQ(JudgeDrop(t, target).fit, DropFit::Fits);
    ASSERT_EQ(CarryOutDrop(t, Small, target, 1).result, MoveResult::Moved);
    t.SelectState = Selection::None;
}

// Runs the automatic transfer the way the game loop does, until it has
// nothing more to send up; returns the cards sent.
std::vector<int> RunAutoTransfer(Table& t)
{
    std::vector<int> sent;
    while (!t.AutoTransferHeld) {
        const AutoTransferScan scan = TransferStep(t, false);
        if (!scan.transfer)
            break;
        sent.push_back(scan.transfer->card);
    }
    return sent;
}

TEST(AutoTransferUndo, UndoAfterAMoveThatSentThreeCardsUpBringsAllFourBack)
{
    Table t = EmptyTable();
    Piles(t, 1, 0, 0, 0);
    Column(t, 0, {Card(13, Clubs), Card(2, Diamonds), Card(1, Diamonds), Card(2, Hearts), Card(5, Spades)});
    Column(t, 1, {Card(13, Diamonds), Card(6, Hearts)});
    Column(t, 2, {Card(13, Spades), Card(12, Hearts)});
    t.AutoTransferHeld = true; // a fresh game
    const Table before = t;

    PlayerMovesColumnToColumn(t, 0, 1);
    ASSERT_FALSE(t.AutoTransferHeld);
    const std::vector<int> sent = RunAutoTransfer(t);
    ASSERT_EQ(sent, (std::vector<int>{Card(2, Hearts), Card(1, Diamonds), Card(2, Diamonds)}));
    ASSERT_EQ(t.CardsLeft, 48);
    ASSERT_EQ(LastSlot(t, 0), 0);

    ASSERT_TRUE(RestoreUndoCopy(t));
    EXPECT_TRUE(SameCardPlaces(t, before));
    EXPECT_TRUE(t.AutoTransferHeld);
    EXPECT_FALSE(t.UndoSaved);
    EXPECT_FALSE(RestoreUndoCopy(t)); // one level only
    EXPECT_TRUE(SameCardPlaces(t, before));
}

TEST(AutoTransferUndo, UndoHoldsTheTransferAlthoughRestoredCardsQualify)
{
    Table t = EmptyTable();
    Column(t, 0, {Card(13, Clubs), Card(5, Spades)});
    Column(t, 1, {Card(13, Diamonds), Card(6, Hearts)});
    Column(t, 3, {Card(1, Spades)});
    t.AutoTransferHeld = true; // the exposed Ace waits for the player's first move
    const Table before = t;

    PlayerMovesColumnToColumn(t, 0, 1);
    ASSERT_EQ(RunAutoTransfer(t), std::vector<int>{Card(1, Spades)});

    ASSERT_TRUE(RestoreUndoCopy(t));
    EXPECT_TRUE(SameCardPlaces(t, before));
    EXPECT_TRUE(t.AutoTransferHeld);
    EXPECT_TRUE(RunAutoTransfer(t).empty());
    EXPECT_TRUE(t.Columns[3].occupied[0]);

    // Only the hold keeps the Ace down: the table itself offers it.
    Table unheld = t;
    const AutoTransferScan scan = TransferStep(unheld, false);
    ASSERT_TRUE(scan.transfer.has_value());
    EXPECT_EQ(scan.transfer->card, Card(1, Spades));
}

TEST(AutoTransferUndo, UndoTakesBackARankCompletedAfterTheMove)
{
    Table t = EmptyTable();
    Piles(t, 2, 2, 2, 1);
    MarkComplete(t, 1);
    Column(t, 0, {Card(13, Hearts), Card(2, Clubs)});
    Column(t, 1, {Card(3, Hearts)});
    const Table before = t;

    PlayerMovesColumnToPile(t, 0, 3);
    const AutoTransferScan scan = TransferStep(t, false);
    ASSERT_EQ(scan.ranksCleared.size(), 1u);
    EXPECT_EQ(scan.ranksCleared[0].statusText, " Rank cleared: 2s");
    ASSERT_TRUE(scan.transfer.has_value());
    EXPECT_EQ(scan.transfer->card, Card(3, Hearts));
    ASSERT_EQ(t.NextRank, 2);
    ASSERT_EQ(t.OnPile[1][RankCompleteMark], 1);

    ASSERT_TRUE(RestoreUndoCopy(t));
    EXPECT_TRUE(SameCardPlaces(t, before));
    EXPECT_EQ(t.NextRank, 1);
    EXPECT_EQ(t.OnPile[1][RankCompleteMark], 0);
    EXPECT_EQ(t.OnPile[2][Hearts], 0);
}

} // namespace
