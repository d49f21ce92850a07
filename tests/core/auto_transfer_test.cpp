// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic transfer to the Piles on tables laid out by hand: which
// card goes up and in what order, the rank bookkeeping, the depth watch for
// the transfer details panel, the two halves of a move, and undo after
// automatic transfers.
#include "game2/core/auto_transfer.h"
#include "game2/core/moves.h"
#include "game2/core/rules.h"
#include "tests/core/table_equality.h"
#include "tests/support/table_builder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace game2;

namespace {

using game2::testing::SameCardPlaces;
using namespace game2::layout;

// Passed wherever a helper needs a CardLayout: LayColumn and CarryOutDrop. The scan, TransferStep
// and the two halves of a move take no layout.
const CardLayout Small;

// The table `b` describes, in a running game with automatic transfer free
// to run: ranks below `completeRanks` marked complete as earlier calls left
// them, NextRank as given, no depth seen yet.
Table Playing(TableBuilder b, int completeRanks = 0, int nextRank = 1)
{
    // The builder's table is built first and the run-time fields are written afterwards, so these
    // values replace whatever Running() leaves in them.
    Table t = b.Running().Build();
    // A fresh game holds the transfer until the player's first move. Clearing the hold lets the
    // tests call TransferStep at once; the undo tests set it again where they need a fresh game.
    t.AutoTransferHeld = false;
    t.NextRank = nextRank;
    // No depth seen yet, so any Column reaching slot 9 or deeper counts as a new depth for the
    // depth watch.
    t.DeepestSlot = 0;
    // Only the marks are set; the Piles come from the builder. A rank that is fully up but left
    // unmarked here gets announced by the next scan, which is how the rank tests trigger their
    // announcements.
    for (int r = 0; r < completeRanks; ++r)
        t.OnPile[r][RankCompleteMark] = 1;
    return t;
}

// The four Piles up to these faces (0: empty), in the default suit order.
TableBuilder Piles(int hearts, int diamonds, int spades, int clubs)
{
    TableBuilder b;
    // Pile indexes here are Hearts 0, Diamonds 1, Spades 2, Clubs 3. The status texts count from
    // one, so the Ace of Spades on Pile 2 reads "Pile[ 3 ]".
    b.Pile(0, hearts).Pile(1, diamonds).Pile(2, spades).Pile(3, clubs);
    return b;
}

// `length` Kings of Hearts: a deep Column from which nothing goes up.
std::vector<int> Filler(int length) { return std::vector<int>(static_cast<std::size_t>(length), Card(13, Hearts)); }

// Where a card is expected to come from and go to.
struct Expected {
    TransferSource from;
    // Column or Room index, zero-based.
    int place;
    // Slot within the Column; 0 for a Room card.
    int slot;
    int card;
    // Zero-based Pile index that receives the card.
    int pile;
    const char* text;
};

struct PickCase {
    const char* name;
    TableBuilder table;
    int completeRanks;                // marked complete before the call
    int nextRank;                     // before the call
    std::optional<Expected> expected; // none: nothing goes up
    // NextRank after the call. The scan may raise it or set it back even when nothing goes up.
    int nextRankAfter;
};

// Each case runs one TransferStep, which both finds the card and moves it. That is why the Pile
// and OnPile are checked as well as the returned transfer.
TEST(AutoTransferPick, SendsUpTheCardTheRulesAllowInScanOrder)
{
    // Ranks are zero-based, so a Three has rank 2. In the fifth case, Piles(2, 1, 1, 1) completes
    // the Aces, but the lowest incomplete rank is 1 (Twos), so the 3 of Hearts stays. In the
    // sixth, NextRank 5 with Threes still in play is set back to 2, so the 3 of Diamonds goes up
    // instead of the 6 of Hearts. The Queen case marks ranks 0 to 10, and NextRank 11 lets the
    // Queen (rank 11) go.
    const std::vector<PickCase> cases = {
        {"an Ace goes up while NextRank is 1", TableBuilder().Column(4, {Card(13, Hearts), Card(1, Spades)}), 0, 1,
         Expected{TransferSource::Column, 4, 1, Card(1, Spades), 2, "Autom. -> Pile[ 3 ]: Ace of Spades"}, 1},
        {"a Two goes up once its own Ace is up, other Aces still in play",
         Piles(1, 0, 0, 0).Column(0, {Card(1, Spades), Card(2, Hearts)}).Column(1, {Card(1, Diamonds), Card(9, Clubs)}),
         0, 1, Expected{TransferSource::Column, 0, 1, Card(2, Hearts), 0, "Autom. -> Pile[ 1 ]: 2 of Hearts"}, 1},
        {"a Three waits while one Two is still in play",
         Piles(2, 2, 2, 1).Column(0, {Card(3, Hearts)}).Column(1, {Card(2, Clubs), Card(13, Hearts)}), 0, 1,
         std::nullopt, 1},
        {"a Three goes up once all four Twos are up", Piles(2, 2, 2, 2).Column(0, {Card(3, Hearts)}), 0, 1,
         Expected{TransferSource::Column, 0, 0, Card(3, Hearts), 0, "Autom. -> Pile[ 1 ]: 3 of Hearts"}, 2},
        {"Aces completing raise NextRank, the Twos set it back: a Three stays",
         Piles(2, 1, 1, 1).Column(0, {Card(3, Hearts)}), 0, 1, std::nullopt, 1},
        {"a NextRank above an incomplete rank is set back to it",
         Piles(5, 2, 2, 2).Column(0, {Card(6, Hearts)}).Column(1, {Card(3, Diamonds)}), 2, 5,
         Expected{TransferSource::Column, 1, 0, Card(3, Diamonds), 1, "Autom. -> Pile[ 2 ]: 3 of Diamonds"}, 2},
        {"a card above NextRank stays even when its Pile would take it", Piles(4, 2, 2, 2).Column(0, {Card(5, Hearts)}),
         2, 2, std::nullopt, 2},
        {"the lower-numbered Column goes first",
         TableBuilder().Column(2, {Card(13, Hearts), Card(1, Diamonds)}).Column(5, {Card(1, Clubs)}), 0, 1,
         Expected{TransferSource::Column, 2, 1, Card(1, Diamonds), 1, "Autom. -> Pile[ 2 ]: Ace of Diamonds"}, 1},
        {"a qualifying card no Pile takes is passed over for the next Column",
         TableBuilder().Column(0, {Card(2, Diamonds)}).Column(1, {Card(1, Diamonds)}), 0, 1,
         Expected{TransferSource::Column, 1, 0, Card(1, Diamonds), 1, "Autom. -> Pile[ 2 ]: Ace of Diamonds"}, 1},
        {"a Column's card goes before a Room's", Piles(1, 0, 0, 0).Room(0, Card(2, Hearts)).Column(6, {Card(1, Clubs)}),
         0, 1, Expected{TransferSource::Column, 6, 0, Card(1, Clubs), 3, "Autom. -> Pile[ 4 ]: Ace of Clubs"}, 1},
        {"a Room's card goes when no Column card qualified",
         Piles(1, 0, 0, 0).Room(1, Card(2, Hearts)).Column(0, {Card(2, Spades)}).Column(3, {Card(5, Hearts)}), 0, 1,
         Expected{TransferSource::Room, 1, 0, Card(2, Hearts), 0, "Autom. -> Pile[ 1 ]: 2 of Hearts"}, 1},
        {"the lower-numbered Room goes first", Piles(2, 2, 2, 2).Room(3, Card(3, Hearts)).Room(2, Card(3, Clubs)), 0, 1,
         Expected{TransferSource::Room, 2, 0, Card(3, Clubs), 3, "Autom. -> Pile[ 4 ]: 3 of Clubs"}, 2},
        {"a Room's card of another rank stays", Piles(4, 2, 2, 2).Room(0, Card(5, Hearts)), 0, 1, std::nullopt, 2},
        {"the first Pile that takes the card gets it, by the Piles' suit order",
         TableBuilder().PileSuits({3, 2, 1, 0}).Column(7, {Card(1, Hearts)}), 0, 1,
         Expected{TransferSource::Column, 7, 0, Card(1, Hearts), 3, "Autom. -> Pile[ 4 ]: Ace of Hearts"}, 1},
        {"a Queen goes up with her own name", Piles(11, 12, 11, 11).Column(3, {Card(12, Spades)}), 11, 11,
         Expected{TransferSource::Column, 3, 0, Card(12, Spades), 2, "Autom. -> Pile[ 3 ]: Queen of Spades"}, 11},
    };

    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Playing takes the builder by value, so the shared case table is never changed by a run.
        Table t = Playing(c.table, c.completeRanks, c.nextRank);
        const AutoTransferScan scan = TransferStep(t, false);
        // No case selects a card, so a held card must never be reported.
        EXPECT_FALSE(scan.cardHeld);
        EXPECT_FALSE(scan.won);
        // This is checked even when nothing goes up. In "a Room's card of another rank stays" the
        // unmarked Aces and Twos are marked and NextRank moves from 1 to 2 with no transfer.
        EXPECT_EQ(t.NextRank, c.nextRankAfter);
        // ASSERT rather than EXPECT, so the dereference below never runs on an empty optional.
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
        // OnPile is indexed by rank then suit, and the card's entry becomes 1 once it is up.
        EXPECT_EQ(t.OnPile[CardRank(e.card)][CardSuit(e.card)], 1);
    }
}

// One TransferStep sends at most one card. The test calls it repeatedly and watches CardsLeft drop
// by one each time.
TEST(AutoTransferPick, OneCardPerCallAndTheColumnsEmptyOneByOne)
{
    Table t = Playing(Piles(1, 1, 0, 0)
                          .Column(0, {Card(13, Hearts), Card(2, Diamonds), Card(2, Hearts)})
                          .Column(1, {Card(1, Spades)})
                          .Room(0, Card(2, Spades)));

    // The trace is as follows. Column 0's last card, the 2 of Hearts, fits the Hearts Ace and goes
    // first. That exposes the 2 of Diamonds, which goes next. The King of Hearts under it does not
    // qualify, so the scan reaches Column 1's Ace of Spades. Only after that does the 2 of Spades
    // in Room 0 find a Spades Pile to take it.
    const int expected[] = {Card(2, Hearts), Card(2, Diamonds), Card(1, Spades), Card(2, Spades)};
    for (int card : expected) {
        const int before = t.CardsLeft;
        const AutoTransferScan scan = TransferStep(t, false);
        ASSERT_TRUE(scan.transfer.has_value());
        EXPECT_EQ(scan.transfer->card, card);
        EXPECT_EQ(t.CardsLeft, before - 1);
    }
    // Only the King of Hearts is left, and it is above NextRank, so the fifth call sends nothing.
    EXPECT_FALSE(TransferStep(t, false).transfer.has_value());
    EXPECT_FALSE(t.Rooms[0].occupied);
    EXPECT_EQ(LastSlot(t, 0), 0);
    // An emptied Column has LastSlot -1.
    EXPECT_EQ(LastSlot(t, 1), -1);
}

TEST(AutoTransferRanks, AnnouncesEachClearedRankByItsPluralName)
{
    struct Case {
        int rank;
        const char* text;
        int nextRank;
    };
    // rank is the zero-based rank the table completes; nextRank is the expected NextRank after the
    // scan.
    const Case cases[] = {
        {0, " Rank cleared: Aces", 1}, // raised to 2 and set back to 1 at the Twos
        {1, " Rank cleared: 2s", 2},      {9, " Rank cleared: 10s", 10},
        {10, " Rank cleared: Jacks", 11}, {12, " Rank cleared: Kings", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Every Pile is filled up to this face, so the ranks from 0 through c.rank are all up. For
        // example, rank 9 gives face 10, with ranks 0 to 8 marked and NextRank 9; the scan then
        // announces 10s and raises NextRank to 10.
        const int face = c.rank + 1;
        Table t = Playing(Piles(face, face, face, face), c.rank, c.rank == 0 ? 1 : c.rank);

        // ScanForPileTransfer does the rank bookkeeping on the table but lays no card. Here no
        // card is left outside the Piles anyway.
        const AutoTransferScan scan = ScanForPileTransfer(t, false);
        ASSERT_EQ(scan.ranksCleared.size(), 1u);
        EXPECT_EQ(scan.ranksCleared[0].rank, c.rank);
        EXPECT_EQ(scan.ranksCleared[0].statusText, c.text);
        EXPECT_EQ(t.OnPile[c.rank][RankCompleteMark], 1);
        EXPECT_EQ(t.NextRank, c.nextRank);
        // Only the Kings case lifts NextRank to RankCount, and only that reports the game won.
        EXPECT_EQ(scan.won, c.nextRank == RankCount);

        // A rank is announced once: the mark keeps it out of later scans.
        const AutoTransferScan again = ScanForPileTransfer(t, false);
        EXPECT_TRUE(again.ranksCleared.empty());
        EXPECT_EQ(t.NextRank, c.nextRank);
    }
}

// Several unmarked complete ranks are all announced in one scan, in rank order. NextRank then
// lands on 3, so the 4 of Clubs (rank 3) goes up in the same call.
TEST(AutoTransferRanks, SeveralRanksCompleteAtOnceAreAnnouncedInOrder)
{
    // Aces to Threes are all up but none of them is marked yet.
    Table t = Playing(Piles(3, 3, 3, 3).Column(0, {Card(4, Clubs)}));

    const AutoTransferScan scan = TransferStep(t, false);
    ASSERT_EQ(scan.ranksCleared.size(), 3u);
    EXPECT_EQ(scan.ranksCleared[0].statusText, " Rank cleared: Aces");
    EXPECT_EQ(scan.ranksCleared[1].statusText, " Rank cleared: 2s");
    EXPECT_EQ(scan.ranksCleared[2].statusText, " Rank cleared: 3s");
    // All three ranks must be announced before NextRank reaches 3, or the 4 of Clubs could not go
    // in this call.
    EXPECT_EQ(t.NextRank, 3);
    ASSERT_TRUE(scan.transfer.has_value());
    EXPECT_EQ(scan.transfer->card, Card(4, Clubs));
}

TEST(AutoTransferRanks, TheFourthKingIsAnnouncedOnTheNextCallAndTheGameIsWon)
{
    // Twelve ranks are marked and NextRank is 12, with the Clubs Pile at the Queen. The King of
    // Clubs is the one card still out.
    Table t = Playing(Piles(13, 13, 13, 12).Column(5, {Card(13, Clubs)}), 12, 12);
    // 51 cards stand on the Piles, and the builder's CardsLeft counts only the rest.
    ASSERT_EQ(t.CardsLeft, 1);

    // The rank bookkeeping in this call runs before the King goes up, so the Kings are not yet
    // complete and nothing is announced.
    const AutoTransferScan last = TransferStep(t, false);
    ASSERT_TRUE(last.transfer.has_value());
    EXPECT_EQ(last.transfer->statusText, "Autom. -> Pile[ 4 ]: King of Clubs");
    EXPECT_TRUE(last.ranksCleared.empty());
    EXPECT_FALSE(last.won);
    EXPECT_EQ(t.NextRank, 12);
    EXPECT_EQ(t.CardsLeft, 0);

    // The next call finds all four Kings up, marks them, and lifts NextRank to 13, which wins the
    // game.
    const AutoTransferScan next = TransferStep(t, false);
    ASSERT_EQ(next.ranksCleared.size(), 1u);
    EXPECT_EQ(next.ranksCleared[0].statusText, " Rank cleared: Kings");
    EXPECT_FALSE(next.transfer.has_value());
    EXPECT_TRUE(next.won);
    EXPECT_EQ(t.NextRank, 13);

    // Once won, further calls keep reporting the win but announce nothing, because the mark is
    // already set.
    const AutoTransferScan after = TransferStep(t, false);
    EXPECT_TRUE(after.ranksCleared.empty());
    EXPECT_TRUE(after.won);
    EXPECT_EQ(t.NextRank, 13);
}

TEST(AutoTransferHeldCard, NothingMovesAndNothingIsAnnouncedWhileThePlayerHoldsACard)
{
    // The Aces are complete but not yet marked; the 2 of Hearts qualifies;
    // Column 0 reaches into the details panel.
    Table t = Playing(Piles(1, 1, 1, 1)
                          .Column(0, Filler(12))
                          .Column(3, {Card(2, Hearts)})
                          .Column(6, {Card(13, Spades), Card(7, Clubs)})
                          .SelectColumn(6));
    const Table before = t;

    // Both entry points must stay silent while a card is selected.
    for (bool viaStep : {false, true}) {
        SCOPED_TRACE(viaStep ? "TransferStep" : "ScanForPileTransfer");
        const AutoTransferScan scan = viaStep ? TransferStep(t, true) : ScanForPileTransfer(t, true);
        EXPECT_TRUE(scan.cardHeld);
        EXPECT_TRUE(scan.ranksCleared.empty());
        EXPECT_FALSE(scan.detailsOff);
        EXPECT_FALSE(scan.transfer.has_value());
        EXPECT_TRUE(SameCardPlaces(t, before));
        // Column 0 reaches slot 11, but the depth watch also waits while a card is held.
        EXPECT_EQ(t.DeepestSlot, 0);
    }

    // Once the card is let go, a single step does all three things that were held back. It
    // announces the Aces, notes the new depth, and sends the 2 of Hearts up.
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
    // The Ace of Hearts lies in slot 4 of Column 3, under four cards that cannot go up.
    Table t = Playing(TableBuilder().Column(
        3, {Card(13, Hearts), Card(12, Spades), Card(11, Hearts), Card(10, Clubs), Card(1, Hearts)}));
    // The Pile is given a raw draw mode and a card value past the deck. The checks after LayOnPile
    // show that it replaces both.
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
    // The end point is where Pile 0 is drawn; the card flies from its slot to this point.
    EXPECT_EQ(m.end.x, 376);
    EXPECT_EQ(m.end.y, 9);
    // The scan alone moves nothing.
    EXPECT_FALSE(t.Piles[0].occupied);
    EXPECT_TRUE(t.Columns[3].occupied[4]);
    EXPECT_EQ(t.CardsLeft, 52);

    // The first half puts the card on the Pile. The origin keeps it so it can still be drawn while
    // it flies.
    ASSERT_TRUE(LayOnPile(t, m));
    EXPECT_TRUE(t.Piles[0].occupied);
    EXPECT_EQ(t.Piles[0].card, Card(1, Hearts));
    EXPECT_EQ(t.Piles[0].drawMode, DrawMode::Normal);
    // During the flight the card still stands at its origin.
    EXPECT_TRUE(t.Columns[3].occupied[4]);
    EXPECT_EQ(t.Columns[3].drawMode[4], DrawMode::Normal);
    // ColumnChanged, OnPile and CardsLeft change only with the second half.
    EXPECT_FALSE(t.ColumnChanged[3]);
    EXPECT_EQ(t.OnPile[0][Hearts], 0);
    EXPECT_EQ(t.CardsLeft, 52);

    // The second half empties the slot, marks it for erasing, flags the Column for redrawing, and
    // counts the card as up.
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
    // The Ace of Diamonds is up, so the 2 of Diamonds in Room 2 goes to Pile 1, shown as "Pile[ 2
    // ]".
    Table t = Playing(Piles(0, 1, 0, 0).Room(2, Card(2, Diamonds)));

    const AutoTransferScan scan = ScanForPileTransfer(t, false);
    ASSERT_TRUE(scan.transfer.has_value());
    const PileTransfer m = *scan.transfer;
    EXPECT_EQ(m.from, TransferSource::Room);
    EXPECT_EQ(m.place, 2);
    EXPECT_EQ(m.start.x, 153);
    // Start and end share y 9, so the card moves only along the top row.
    EXPECT_EQ(m.start.y, 9);
    EXPECT_EQ(m.end.x, 448);
    EXPECT_EQ(m.end.y, 9);
    EXPECT_EQ(m.statusText, "Autom. -> Pile[ 2 ]: 2 of Diamonds");

    ASSERT_TRUE(LayOnPile(t, m));
    EXPECT_TRUE(t.Rooms[2].occupied);
    ASSERT_TRUE(ClearTransferOrigin(t, m));
    EXPECT_FALSE(t.Rooms[2].occupied);
    EXPECT_EQ(t.Rooms[2].drawMode, DrawMode::Erase);
    // Clearing a Room flags no Column for redrawing.
    for (int k = 0; k < ColumnCount; ++k)
        EXPECT_FALSE(t.ColumnChanged[k]) << "Column " << k;
    EXPECT_EQ(t.Piles[1].card, Card(2, Diamonds));
    EXPECT_EQ(t.OnPile[1][Diamonds], 1);
    // The count is 52 minus the Ace of Diamonds and the 2 of Diamonds.
    EXPECT_EQ(t.CardsLeft, 50);
    EXPECT_FALSE(ClearTransferOrigin(t, m));
    EXPECT_EQ(t.CardsLeft, 50);
}

TEST(AutoTransferMove, AStaleTransferIsRefused)
{
    Table t = Playing(TableBuilder().Column(0, {Card(1, Clubs)}));
    // The Ace of Clubs qualifies here, so the transfer is present and the dereference holds.
    const PileTransfer m = *ScanForPileTransfer(t, false).transfer;

    Table moved = t;
    // Column 0 is laid again with the 9 of Hearts on top of the Ace. The origin no longer matches
    // the transfer, so clearing it must change nothing.
    LayColumn(moved, Small, 0, {Card(1, Clubs), Card(9, Hearts)}); // the card is no longer exposed
    EXPECT_FALSE(ClearTransferOrigin(moved, m));
    EXPECT_EQ(moved.CardsLeft, 52);
    EXPECT_TRUE(moved.Columns[0].occupied[0]);

    Table taken = t;
    // BuildPile gives Pile 3 its Ace, so that Pile no longer accepts the Ace of Clubs named in the
    // transfer.
    BuildPile(taken, 3, 1); // the Pile has its Ace already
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
    // The details go off only when they are wanted, the deepest slot rises above its old value,
    // and the new value is at least 9. With {3, 11}, Column 1 reaches slot 10, above 9, so they go
    // off. With {9}, DeepestSlot rises from 0 to 8 but stays under 9. With {10, 12}, only the
    // deepest Column counts: DeepestSlot becomes 11 and the details switch off once.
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
        TableBuilder b;
        for (std::size_t k = 0; k < c.lengths.size(); ++k)
            b.Column(static_cast<int>(k), Filler(c.lengths[k]));
        Table t = Playing(b);
        t.DeepestSlot = c.deepestBefore;
        const AutoTransferScan scan = ScanForPileTransfer(t, c.details);
        EXPECT_EQ(scan.detailsOff, c.off);
        EXPECT_EQ(t.DeepestSlot, c.deepestAfter);
        // The filler Kings never qualify, so these cases test only the depth watch.
        EXPECT_FALSE(scan.transfer.has_value());
    }
}

TEST(AutoTransferDepth, TheSwitchOffComesAgainEachTimeAColumnGrowsDeeperThanAnyBefore)
{
    // Ten cards reach slot 9 on the first scan. The same table scanned again is no new depth.
    Table t = Playing(TableBuilder().Column(1, Filler(10)));
    EXPECT_TRUE(ScanForPileTransfer(t, true).detailsOff);
    EXPECT_FALSE(ScanForPileTransfer(t, true).detailsOff);

    LayColumn(t, Small, 4, Filler(10)); // as deep, not deeper
    EXPECT_FALSE(ScanForPileTransfer(t, true).detailsOff);

    LayColumn(t, Small, 4, Filler(11));
    EXPECT_TRUE(ScanForPileTransfer(t, true).detailsOff);

    // Column 1 is relaid to 11 cards, reaching slot 10, which Column 4 already reached, so nothing
    // is reported.
    LayColumn(t, Small, 4, Filler(3));
    LayColumn(t, Small, 1, Filler(11)); // grows back to a depth seen before
    EXPECT_FALSE(ScanForPileTransfer(t, true).detailsOff);

    LayColumn(t, Small, 1, Filler(12));
    EXPECT_TRUE(ScanForPileTransfer(t, true).detailsOff);
    EXPECT_EQ(t.DeepestSlot, 11);
}

TEST(AutoTransferDepth, TheColumnScanStopsAtTheCardSentUp)
{
    // Column 5 with 12 Kings reaches slot 11. Column 0's Ace of Clubs qualifies and comes first in
    // scan order.
    Table t = Playing(TableBuilder().Column(0, {Card(13, Hearts), Card(1, Clubs)}).Column(5, Filler(12)));

    const AutoTransferScan first = TransferStep(t, true);
    ASSERT_TRUE(first.transfer.has_value());
    EXPECT_EQ(first.transfer->place, 0);
    EXPECT_FALSE(first.detailsOff);
    // The first call stops at Column 0, so DeepestSlot records only its slot 1 and never sees
    // Column 5.
    EXPECT_EQ(t.DeepestSlot, 1);

    // With nothing left to send, the scan passes every Column and finds the new depth of 11.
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
    // A failed ASSERT here ends only this helper, not the calling test.
    ASSERT_TRUE(SelectCard(t, Selection::Column, from));
    const DropTarget target{TargetKind::Column, to};
    const DropVerdict verdict = JudgeDrop(t, target);
    ASSERT_EQ(verdict.fit, DropFit::Fits);
    const MoveOutcome out = CarryOutDrop(t, Small, target, verdict.cards);
    ASSERT_EQ(out.result, MoveResult::Moved);
    // The mouse handler ends the selection after a drop. A selection left open would make every
    // later scan report a held card.
    t.SelectState = Selection::None;
}

void PlayerMovesColumnToPile(Table& t, int from, int pile)
{
    ASSERT_TRUE(SelectCard(t, Selection::Column, from));
    const DropTarget target{TargetKind::Pile, pile};
    ASSERT_EQ(JudgeDrop(t, target).fit, DropFit::Fits);
    // A move onto a Pile carries exactly one card.
    ASSERT_EQ(CarryOutDrop(t, Small, target, 1).result, MoveResult::Moved);
    t.SelectState = Selection::None;
}

// Runs the automatic transfer the way the game loop does, until it has
// nothing more to send up; returns the cards sent.
std::vector<int> RunAutoTransfer(Table& t)
{
    std::vector<int> sent;
    // The loop stops at a hold or at the first step that sends nothing.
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
    // Moving the 5 of Spades onto the 6 of Hearts exposes the 2 of Hearts. It goes up and uncovers
    // the Ace of Diamonds, which in turn frees the 2 of Diamonds. That leaves 52 - 1 - 3 = 48
    // cards and the King of Clubs alone in Column 0.
    Table t = Playing(
        Piles(1, 0, 0, 0)
            .Column(0, {Card(13, Clubs), Card(2, Diamonds), Card(1, Diamonds), Card(2, Hearts), Card(5, Spades)})
            .Column(1, {Card(13, Diamonds), Card(6, Hearts)})
            .Column(2, {Card(13, Spades), Card(12, Hearts)}));
    t.AutoTransferHeld = true; // a fresh game
    const Table before = t;

    PlayerMovesColumnToColumn(t, 0, 1);
    // A player's move lifts the hold that a fresh game starts with.
    ASSERT_FALSE(t.AutoTransferHeld);
    const std::vector<int> sent = RunAutoTransfer(t);
    ASSERT_EQ(sent, (std::vector<int>{Card(2, Hearts), Card(1, Diamonds), Card(2, Diamonds)}));
    ASSERT_EQ(t.CardsLeft, 48);
    ASSERT_EQ(LastSlot(t, 0), 0);

    // Undo goes back to the table from before the player's move. It restores the moved 5 of Spades
    // and all three cards the transfer sent up, sets the hold again, and uses up the saved copy.
    ASSERT_TRUE(RestoreUndoCopy(t));
    EXPECT_TRUE(SameCardPlaces(t, before));
    EXPECT_TRUE(t.AutoTransferHeld);
    EXPECT_FALSE(t.UndoSaved);
    EXPECT_FALSE(RestoreUndoCopy(t)); // one level only
    EXPECT_TRUE(SameCardPlaces(t, before));
}

TEST(AutoTransferUndo, UndoHoldsTheTransferAlthoughRestoredCardsQualify)
{
    Table t = Playing(TableBuilder()
                          .Column(0, {Card(13, Clubs), Card(5, Spades)})
                          .Column(1, {Card(13, Diamonds), Card(6, Hearts)})
                          .Column(3, {Card(1, Spades)}));
    // The Ace of Spades in Column 3 qualifies from the start but waits for the player's first
    // move.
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
    // The Aces are marked, and the Twos are up except the 2 of Clubs, which the player lays on
    // Pile 3 by hand.
    Table t = Playing(Piles(2, 2, 2, 1).Column(0, {Card(13, Hearts), Card(2, Clubs)}).Column(1, {Card(3, Hearts)}), 1);
    const Table before = t;

    PlayerMovesColumnToPile(t, 0, 3);
    // That move completes the Twos. The step marks them, raises NextRank to 2, and lets the 3 of
    // Hearts go up in the same call.
    const AutoTransferScan scan = TransferStep(t, false);
    ASSERT_EQ(scan.ranksCleared.size(), 1u);
    EXPECT_EQ(scan.ranksCleared[0].statusText, " Rank cleared: 2s");
    ASSERT_TRUE(scan.transfer.has_value());
    EXPECT_EQ(scan.transfer->card, Card(3, Hearts));
    ASSERT_EQ(t.NextRank, 2);
    ASSERT_EQ(t.OnPile[1][RankCompleteMark], 1);

    // The undo copy covers the rank bookkeeping too. NextRank returns to 1, the Twos lose their
    // mark, and the 3 of Hearts comes off its Pile.
    ASSERT_TRUE(RestoreUndoCopy(t));
    EXPECT_TRUE(SameCardPlaces(t, before));
    EXPECT_EQ(t.NextRank, 1);
    EXPECT_EQ(t.OnPile[1][RankCompleteMark], 0);
    EXPECT_EQ(t.OnPile[2][Hearts], 0);
}

} // namespace
