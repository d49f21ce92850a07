// SPDX-License-Identifier: GPL-3.0-or-later
// The solver on small tables built by hand: a win one move away, and pairs
// of tables that differ in one rule's matter (the capacity, the slot
// limit, the Ace kept out of the Rooms, the hold on automatic transfer),
// where one table has a winning line and the other is proven to have none.
//
// Diamonds and Clubs are up to their Kings; Hearts and Spades are up to
// the 8 and their 9 to King are on the table. The Aces and Twos of
// Diamonds laid besides are fillers: no Pile takes them and no card in
// play fits on them, so they only fill places.
#include "game2/solver/solver.h"
#include "tests/solver/core_replay.h"
#include "tests/support/table_builder.h"

#include <gtest/gtest.h>

#include <vector>

namespace game2::solver {
namespace {

using layout::Card;
using layout::Clubs;
using layout::Diamonds;
using layout::Hearts;
using layout::Spades;
using layout::TableBuilder;
using testing::ReplayToWin;

constexpr int AceFiller = Card(1, Diamonds);
constexpr int TwoFiller = Card(2, Diamonds);

TableBuilder TwoSuitsInPlay()
{
    TableBuilder b;
    b.Pile(0, 8).Pile(1, 13).Pile(2, 8).Pile(3, 13).Running();
    return b;
}

// Rooms from `firstFilled` on hold a filler.
void FillRoomsFrom(TableBuilder& b, int firstFilled)
{
    for (int r = firstFilled; r < RoomCount; ++r)
        b.Room(r, TwoFiller);
}

void FillColumnsFrom(TableBuilder& b, int firstFilled)
{
    for (int k = firstFilled; k < ColumnCount; ++k)
        b.Column(k, {AceFiller});
}

// Checks a Won verdict by playing the line through the core; a Lost one
// must come from a search that looked at more than the start.
void ExpectVerdict(const Table& table, Verdict expected, const char* what)
{
    const SolveResult result = Solve(table);
    ASSERT_EQ(VerdictName(result.verdict), std::string(VerdictName(expected))) << what;
    if (expected == Verdict::Won) {
        EXPECT_EQ(ReplayToWin(table, result.line), "") << what << ": " << FormatLine(result.line);
    }
}

TEST(SolverBuiltTableTest, OneMoveFromAWin)
{
    // The Queen of Spades goes up by itself once the King is off it.
    Table table = TableBuilder()
                      .Pile(0, 13)
                      .Pile(1, 13)
                      .Pile(2, 11)
                      .Pile(3, 13)
                      .Column(0, {Card(12, Spades), Card(13, Spades)})
                      .Running()
                      .Build();
    table.AutoTransferHeld = false;
    const SolveResult result = Solve(table);
    ASSERT_EQ(result.verdict, Verdict::Won);
    ASSERT_EQ(result.line.size(), 1u);
    EXPECT_EQ(result.line[0].fromKind, PlaceKind::Column);
    EXPECT_EQ(result.line[0].from, 0);
    EXPECT_NE(result.line[0].toKind, PlaceKind::Pile);
    EXPECT_EQ(ReplayToWin(table, result.line), "");
}

TEST(SolverBuiltTableTest, NoMoveLeftIsProvenLost)
{
    // Every place is taken and nothing fits anywhere: the 9s stay buried.
    TableBuilder b = TwoSuitsInPlay();
    b.Column(0, {Card(9, Hearts), Card(13, Hearts)})
        .Column(1, {Card(9, Spades), Card(13, Spades)})
        .Column(2, {Card(12, Hearts), Card(11, Spades), Card(10, Hearts)})
        .Column(3, {Card(12, Spades), Card(11, Hearts), Card(10, Spades)});
    FillColumnsFrom(b, 4);
    FillRoomsFrom(b, 0);
    const SolveResult result = Solve(b.Build());
    EXPECT_EQ(result.verdict, Verdict::Lost);
    EXPECT_EQ(result.positions, 1u);
}

// Queen, Jack and 10 cover the 9 of Hearts and must go onto the King of
// Hearts together (or one by one through the Rooms).
Table CapacityTable(int freeRooms, int targetColumnLength)
{
    TableBuilder b = TwoSuitsInPlay();
    std::vector<int> target(targetColumnLength - 1, AceFiller);
    target.push_back(Card(13, Hearts));
    b.Column(0, {Card(9, Spades), Card(9, Hearts), Card(12, Spades), Card(11, Hearts), Card(10, Spades)})
        .Column(1, target)
        .Column(2, {Card(13, Spades), Card(12, Hearts), Card(11, Spades), Card(10, Hearts)});
    FillColumnsFrom(b, 3);
    FillRoomsFrom(b, freeRooms);
    return b.Build();
}

TEST(SolverBuiltTableTest, CapacityDecides)
{
    // Two free Rooms carry three cards at once; with one, only two can go
    // and no order of single moves frees the 9.
    ExpectVerdict(CapacityTable(2, 1), Verdict::Won, "two free Rooms");
    const SolveResult lost = Solve(CapacityTable(1, 1));
    EXPECT_EQ(lost.verdict, Verdict::Lost);
    EXPECT_GT(lost.positions, 1u) << "the proof searched the moves that exist";
}

TEST(SolverBuiltTableTest, SlotLimitDecides)
{
    // A King in the 17th slot still takes the Queen in the last slot; a
    // King in the last slot takes nothing.
    ExpectVerdict(CapacityTable(2, 17), Verdict::Won, "King in slot 17");
    ExpectVerdict(CapacityTable(2, 18), Verdict::Lost, "King in slot 18");
}

// The 9 of Hearts lies under `cover`; one Room is free.
Table CoveredNineTable(int cover)
{
    TableBuilder b = TwoSuitsInPlay();
    b.Column(0, {Card(9, Spades), Card(9, Hearts), cover})
        .Column(1, {Card(13, Hearts), Card(12, Spades), Card(11, Hearts), Card(10, Spades)})
        .Column(2, {Card(13, Spades), Card(12, Hearts), Card(11, Spades), Card(10, Hearts)});
    FillColumnsFrom(b, 3);
    FillRoomsFrom(b, 1);
    return b.Build();
}

TEST(SolverBuiltTableTest, AceKeptOutOfTheRoomsDecides)
{
    ExpectVerdict(CoveredNineTable(TwoFiller), Verdict::Won, "a Two over the 9");
    ExpectVerdict(CoveredNineTable(AceFiller), Verdict::Lost, "an Ace over the 9");
}

// Every Room is taken, the 8 of Clubs among them. While the transfer is
// held, the 8 can leave its Room onto the 9 of Hearts before the 9 goes
// up; that Room takes the King of Hearts off the 9 of Spades, and the
// emptied Column takes the 8 again.
Table HoldTable(bool held)
{
    TableBuilder b = TwoSuitsInPlay();
    b.Column(0, {AceFiller, Card(9, Hearts)})
        .Column(1, {Card(9, Spades), Card(13, Hearts)})
        .Column(2, {Card(13, Spades), Card(12, Hearts), Card(11, Spades), Card(10, Hearts)})
        .Column(3, {Card(12, Spades), Card(11, Hearts), Card(10, Spades)})
        .Room(0, Card(8, Clubs));
    FillColumnsFrom(b, 4);
    FillRoomsFrom(b, 1);
    Table t = b.Build();
    t.AutoTransferHeld = held;
    return t;
}

TEST(SolverBuiltTableTest, HoldDecides)
{
    ExpectVerdict(HoldTable(true), Verdict::Won, "held");
    ExpectVerdict(HoldTable(false), Verdict::Lost, "not held");
}

TEST(SolverBuiltTableTest, AWonTableNeedsNoMove)
{
    Table table =
        TableBuilder().Pile(0, 13).Pile(1, 13).Pile(2, 13).Pile(3, 12).Room(2, Card(13, Clubs)).Running().Build();
    table.AutoTransferHeld = false;
    const SolveResult result = Solve(table);
    EXPECT_EQ(result.verdict, Verdict::Won);
    EXPECT_TRUE(result.line.empty());
    // Held, the King must be moved up by the player.
    table.AutoTransferHeld = true;
    const SolveResult held = Solve(table);
    ASSERT_EQ(held.verdict, Verdict::Won);
    EXPECT_EQ(FormatLine(held.line), "cp");
    EXPECT_EQ(ReplayToWin(table, held.line), "");
}

} // namespace
} // namespace game2::solver
