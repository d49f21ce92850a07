// SPDX-License-Identifier: GPL-3.0-or-later
// Positions, the move history and the kept game's text in the core:
// every table random play comes to is a position the checks accept, lays
// again as the same cards in the same places, and reads back from its text
// as it was written; each kind of damage is refused with its reason.
#include "game2/core/auto_transfer.h"
#include "game2/core/deal.h"
#include "game2/core/kept_game.h"
#include "game2/core/move_history.h"
#include "game2/core/table_position.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

using namespace game2;

namespace {

// Every table in these tests is built and played with this one default layout. That lets positions
// and laid tables be compared across separately built tables.
const CardLayout Small;

// The cards a painter draws: every occupied place, its card and position.
::testing::AssertionResult SameShownPlaces(const Table& a, const Table& b)
{
    // Only what is painted counts here. The card and position of a Column slot matter only when
    // the slot is occupied, and drawMode is never compared. Messages number Columns, Rooms and
    // Piles from 1.
    for (int k = 0; k < ColumnCount; ++k)
        for (int s = 0; s < ColumnSlots; ++s) {
            const ColumnRec& ca = a.Columns[k];
            const ColumnRec& cb = b.Columns[k];
            if (ca.occupied[s] != cb.occupied[s] ||
                (ca.occupied[s] && (ca.card[s] != cb.card[s] || ca.x[s] != cb.x[s] || ca.y[s] != cb.y[s])))
                return ::testing::AssertionFailure() << "Column " << k + 1 << " slot " << s << " differs";
        }
    // A Room or Pile keeps its position even when empty, so x and y are always compared. The card
    // is compared only while the place is occupied.
    const auto samePlace = [](const PlaceRec& p, const PlaceRec& q) {
        return p.occupied == q.occupied && p.x == q.x && p.y == q.y && (!p.occupied || p.card == q.card);
    };
    for (int i = 0; i < RoomCount; ++i)
        if (!samePlace(a.Rooms[i], b.Rooms[i]))
            return ::testing::AssertionFailure() << "Room " << i + 1 << " differs";
    for (int i = 0; i < PileCount; ++i)
        if (!samePlace(a.Piles[i], b.Piles[i]))
            return ::testing::AssertionFailure() << "Pile " << i + 1 << " differs";
    // OnPile has no painted form but is still compared in full, for every rank and all 5 entries.
    for (int r = 0; r < RankCount; ++r)
        for (int s = 0; s < 5; ++s)
            if (a.OnPile[r][s] != b.OnPile[r][s])
                return ::testing::AssertionFailure() << "OnPile[" << r << "][" << s << "] differs";
    return ::testing::AssertionSuccess();
}

// A random move of those the rules allow, made as the player makes it,
// then the automatic transfers; its step for the history. Nothing when no
// move is left.
std::optional<HistoryStep> RandomMove(Table& t, std::mt19937& random)
{
    // Every legal move is collected first, so the pick below is uniform over all of them. Each
    // source is selected on a copy, so t stays untouched. When SelectCard fails, that source has
    // nothing to pick up.
    std::vector<HistoryMove> moves;
    for (int f = 0; f < ColumnCount + RoomCount; ++f) {
        const Place from = f < ColumnCount ? ColumnPlace(f) : RoomPlace(f - ColumnCount);
        Table held = t;
        if (!SelectCard(held, from.kind == PlaceKind::Column ? Selection::Column : Selection::Room, from.index))
            continue;
        for (int d = 0; d < ColumnCount + RoomCount + PileCount; ++d) {
            const Place to = d < ColumnCount  ? ColumnPlace(d)
                : d < ColumnCount + RoomCount ? RoomPlace(d - ColumnCount)
                                              : PilePlace(d - ColumnCount - RoomCount);
            // Only drops judged as a Target that Fits are kept. Other outcomes, such as a drop
            // that would not fit, are never offered.
            const PlaceDrop drop = JudgeDropOn(held, to);
            if (drop.kind != PlaceDropKind::Target || drop.verdict.fit != DropFit::Fits)
                continue;
            // Into an empty Column, any count up to the run that fits.
            const bool empty = drop.target.kind == TargetKind::EmptyColumn;
            // Into an empty Column the count is drawn from 1 to the fitting run. With
            // verdict.cards = 3, random() % 3 gives 0 to 2, so the count is 1 to 3. Anywhere else
            // the whole run the verdict allows is moved.
            moves.push_back({from, to, empty ? 1 + int(random() % unsigned(drop.verdict.cards)) : drop.verdict.cards});
        }
    }
    if (moves.empty())
        return std::nullopt;
    // The position is taken before playing, so the step holds the table it applies to.
    const HistoryMove move = moves[random() % moves.size()];
    const TablePosition before = PositionOf(t);
    // If PlayMove refuses, the result is the same as having no move left, and the callers end that
    // game.
    if (!PlayMove(t, Small, move.from, move.to, move.cards))
        return std::nullopt;
    // The automatic transfers run after the move but are not part of the step. Replaying a step
    // therefore needs TransferAll again to reach the same table.
    TransferAll(t);
    return HistoryStep{before, move};
}

// The fixed seed makes each failure repeat with the same deal and move numbers.
TEST(TablePositionTest, RandomGamesLayAgainAndReadBackAsTheyWere)
{
    std::mt19937 random(20261213);
    int positions = 0;
    for (std::uint32_t deal = 1; deal <= 60; ++deal) {
        // The Pile suits rotate with the deal. Deal 1 gives {1,2,3,0} and deal 4 gives {0,1,2,3},
        // so every order of the four suits' starts is tried.
        const int suits[PileCount] = {int(deal % 4), int((deal + 1) % 4), int((deal + 2) % 4), int((deal + 3) % 4)};
        Table t = NumberedTable(deal, Small, suits);
        KeptGame game;
        game.deal = deal;
        std::copy(std::begin(suits), std::end(suits), std::begin(game.pileSuits));
        for (int move = 0; move < 60 && !IsWon(t); ++move) {
            const std::optional<HistoryStep> step = RandomMove(t, random);
            if (!step)
                break;
            // The step is checked before the win test, so even a winning step is validated.
            ASSERT_EQ(StepFault(*step, suits, Small), "") << "deal " << deal << " move " << move;
            game.undo.push_back(*step);
            if (IsWon(t))
                break;
            // Each position reached must pass the checks. It is then laid on a fresh table of the
            // same deal, must look the same, and must read back as the same position.
            const TablePosition now = PositionOf(t);
            ASSERT_EQ(PositionFault(now, suits), "") << "deal " << deal << " move " << move;
            Table laid = NumberedTable(deal, Small, suits);
            LayPosition(laid, Small, now);
            ASSERT_TRUE(SameShownPlaces(laid, t)) << "deal " << deal << " move " << move;
            EXPECT_EQ(PositionOf(laid), now);
            ++positions;
        }
        // Won games and games without a move are not written; the text test needs a game in
        // progress.
        if (IsWon(t) || game.undo.empty())
            continue;
        game.table = PositionOf(t);
        // The non-integer seconds make the reader's double parsing matter. deepestSlot varies with
        // the deal: deal 13 gives 13 % ColumnSlots.
        game.playingSeconds = 61.5 + deal;
        game.movesMade = int(game.undo.size());
        game.deepestSlot = int(deal % ColumnSlots);
        // The last two moves taken back, ready to be played again.
        for (int i = 0; i < 2 && game.undo.size() > 1; ++i) {
            game.redo.push_back(game.undo.back());
            game.undo.pop_back();
        }
        // The game is written as text and read back. Every kept field must come back as it was
        // written.
        const KeptGameReading read = ReadKeptGame(KeptGameText(game), Small);
        ASSERT_TRUE(read.game) << "deal " << deal << ": " << read.fault;
        EXPECT_EQ(read.game->deal, game.deal);
        EXPECT_DOUBLE_EQ(read.game->playingSeconds, game.playingSeconds);
        EXPECT_EQ(read.game->movesMade, game.movesMade);
        EXPECT_TRUE(std::equal(std::begin(suits), std::end(suits), std::begin(read.game->pileSuits)));
        EXPECT_EQ(read.game->deepestSlot, game.deepestSlot);
        EXPECT_EQ(read.game->table, game.table);
        EXPECT_EQ(read.game->undo, game.undo);
        EXPECT_EQ(read.game->redo, game.redo);
    }
    EXPECT_GT(positions, 1000) << "the random play reached too few positions to say much";
}

// Back to the first position and forward to the last, with the table laid
// and the moves played again by the core.
TEST(TablePositionTest, TheHistoryStepsBackAndForwardThroughAGame)
{
    std::mt19937 random(7);
    Table t = NumberedTable(4242, Small, DefaultPileSuits);
    // Both flags are set on the numbered table before play, so the history works on a dealt,
    // running game.
    t.GameRunning = t.GameDealt = true;
    MoveHistory history;
    std::vector<TablePosition> after;
    const TablePosition dealt = PositionOf(t);
    for (int move = 0; move < 40; ++move) {
        const std::optional<HistoryStep> step = RandomMove(t, random);
        // A winning move ends play before it is recorded, so no recorded step leaves the game won.
        if (!step || IsWon(t))
            break;
        history.Record(*step);
        after.push_back(PositionOf(t));
    }
    // More than 10 recorded moves are needed for the walk back and forth to test anything.
    ASSERT_GT(after.size(), 10u);
    // Walks back from the last move. Undoing move i+1 must restore after[i-1], or the dealt table
    // when i is 0. The position after stepping back is expected to have the automatic transfers
    // held.
    for (std::size_t i = after.size(); i-- > 0;) {
        ASSERT_TRUE(StepBack(t, Small, history));
        TablePosition expected = i == 0 ? dealt : after[i - 1];
        expected.autoTransferHeld = true;
        ASSERT_EQ(PositionOf(t), expected) << "back from move " << i + 1;
    }
    // Once the history is used up, StepBack returns false.
    EXPECT_FALSE(StepBack(t, Small, history));
    for (std::size_t i = 0; i < after.size(); ++i) {
        const std::optional<MoveOutcome> outcome = StepForward(t, Small, history);
        ASSERT_TRUE(outcome) << "move " << i + 1;
        EXPECT_FALSE(outcome->statusText.empty());
        // The recorded positions were taken after TransferAll, so the replayed move needs it too
        // before comparing.
        TransferAll(t);
        ASSERT_EQ(PositionOf(t), after[i]) << "forward with move " << i + 1;
    }
    // After the last step, StepForward returns no outcome.
    EXPECT_FALSE(StepForward(t, Small, history));
}

// A file kept before the count of moves was written reads as 0 moves; a
// name the reader does not know is skipped.
TEST(TablePositionTest, AFieldMissingOrUnknownIsNoFault)
{
    KeptGame game;
    // The MovesMade line is replaced by an unknown key. This both removes the count and adds an
    // unread name.
    game.table = PositionOf(NumberedTable(7, Small, DefaultPileSuits));
    game.movesMade = 12;
    std::string text = KeptGameText(game);
    const std::size_t at = text.find("MovesMade=12\n");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string("MovesMade=12\n").size(), "BestTime=300\n");
    const KeptGameReading read = ReadKeptGame(text, Small);
    ASSERT_TRUE(read.game) << read.fault;
    // The missing count reads as 0, and the table is still read whole.
    EXPECT_EQ(read.game->movesMade, 0);
    EXPECT_EQ(read.game->table, game.table);
}

TEST(TablePositionTest, AVeryLongGameForgetsItsFirstMoves)
{
    MoveHistory history;
    // Each step's card count is its serial number, so the test can see which steps were dropped.
    for (std::size_t i = 0; i < MoveHistory::MostSteps + 5; ++i)
        history.Record({TablePosition{}, {ColumnPlace(0), ColumnPlace(1), int(i)}});
    // MostSteps + 5 records with a cap of MostSteps drop the 5 oldest. The front is serial 5 and
    // the back is MostSteps + 4.
    ASSERT_EQ(history.Done().size(), MoveHistory::MostSteps);
    EXPECT_EQ(history.Done().front().move.cards, 5);
    EXPECT_EQ(history.Done().back().move.cards, int(MoveHistory::MostSteps + 4));
}

// A card the Pile has taken while its flight still shows it at its origin
// is kept as up: the position is whole.
TEST(TablePositionTest, ACardInFlightCountsAsUp)
{
    Table t = NumberedTable(12345, Small, DefaultPileSuits);
    // With the transfers not held, the scan may find an Ace to send up.
    t.AutoTransferHeld = false;
    const AutoTransferScan scan = ScanForPileTransfer(t, false);
    ASSERT_TRUE(scan.transfer) << "deal 12345 sends an Ace up at once";
    // The card is on the Pile while its origin still shows it.
    ASSERT_TRUE(LayOnPile(t, *scan.transfer));
    const TablePosition inFlight = PositionOf(t);
    EXPECT_EQ(PositionFault(inFlight, DefaultPileSuits), "");
    ASSERT_TRUE(ClearTransferOrigin(t, *scan.transfer));
    // Clearing the origin leaves the position unchanged, so the in-flight card already counted as
    // up.
    EXPECT_EQ(inFlight, PositionOf(t));
}

// Each fault a hand-edited or damaged table can have, by its reason.
TEST(TablePositionTest, EveryDamagedTableIsRefusedWithItsReason)
{
    Table t = NumberedTable(12345, Small, DefaultPileSuits);
    // The dealt position itself must pass before any damage is added.
    TablePosition dealt = PositionOf(t);
    ASSERT_EQ(PositionFault(dealt, DefaultPileSuits), "");
    // A table with the Aces of Hearts and Spades up, for the Pile cases.
    TablePosition up = dealt;
    // Cards 0 and 2 are marked wherever they lie in the Columns, then dropped by the compaction
    // below.
    for (int card : {0, 2})
        for (auto& column : up.columns)
            for (std::int8_t& slot : column)
                if (slot == card)
                    slot = 99; // marked, squeezed out below
    // Each Column keeps its remaining cards in order and is refilled from slot 0. This leaves no
    // gap, so `up` is whole.
    for (auto& column : up.columns) {
        std::int8_t kept[ColumnSlots];
        int n = 0;
        for (std::int8_t slot : column)
            if (slot != NoPositionCard && slot != 99)
                kept[n++] = slot;
        std::fill(std::begin(column), std::end(column), NoPositionCard);
        std::copy(kept, kept + n, column);
    }
    // Those two cards go onto Piles 0 and 2, and cardsLeft drops from 52 to 50 to match.
    up.piles[0] = 0;
    up.piles[2] = 2;
    up.cardsLeft = 50;
    ASSERT_EQ(PositionFault(up, DefaultPileSuits), "");

    const struct {
        const char* what;
        std::function<void(TablePosition&)> damage;
        const char* reason;
    } cases[] = {
        {"a card missing", [](TablePosition& p) { p.columns[7][5] = NoPositionCard; }, "is missing"},
        {"a card twice", [](TablePosition& p) { p.columns[0][1] = p.columns[0][0]; }, "lies twice"},
        {"a gap", [](TablePosition& p) { std::swap(p.columns[0][3], p.columns[0][7]); }, "Column 1 has a gap"},
        {"no card", [](TablePosition& p) { p.rooms[0] = 60; }, "holds no card of the pack"},
        {"an Ace in a Room",
         [](TablePosition& p) {
             // Card 1 leaves its Column slot, and that hole is filled from columns[7][5]. This is
             // the slot the "a card missing" case empties, so every card still lies once and only
             // the Room fault remains.
             for (auto& column : p.columns)
                 for (std::int8_t& slot : column)
                     if (slot == 1) {
                         slot = p.columns[7][5];
                         p.columns[7][5] = NoPositionCard;
                     }
             p.rooms[2] = 1;
         },
         "Room 3 holds an Ace"},
        {"a Pile of another suit", [](TablePosition& p) { std::swap(p.piles[0], p.piles[1]); },
         "not a card of its suit"},
        {"a rank marked complete too soon", [](TablePosition& p) { p.rankComplete[0] = 1; },
         "the Aces are marked complete"},
        {"a next rank past the Kings", [](TablePosition& p) { p.nextRank = 13; }, "the next rank is 13"},
        {"a next rank of 0", [](TablePosition& p) { p.nextRank = 0; }, "the next rank is 0"},
        {"the cards left wrong", [](TablePosition& p) { p.cardsLeft = 52; }, "the cards left are 52, but 50"},
    };
    // Each damage is applied to its own copy of `up`. Its fault text must contain the expected
    // reason anywhere in the message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TablePosition damaged = up;
        c.damage(damaged);
        const std::string fault = PositionFault(damaged, DefaultPileSuits);
        EXPECT_NE(fault.find(c.reason), std::string::npos) << fault;
    }
    // Suit 0 appears twice and suit 1 never. This fault is matched as the whole message.
    const int notAnOrder[PileCount] = {0, 0, 2, 3};
    EXPECT_EQ(PositionFault(up, notAnOrder), "the Piles do not take each suit once");
}

} // namespace
