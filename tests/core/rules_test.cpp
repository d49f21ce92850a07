// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/core/rules.h"
#include "tests/core/table_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

using namespace game2;
using namespace game2::testing;

namespace {

TEST(PileRules, EachPileTakesItsSuitInOrder)
{
    struct Case {
        std::array<int, 4> suitOrder;
        int pile;
        int topFace; // 0: empty Pile
        int card;
        bool accepted;
    };
    // Each Pile's suit is suitOrder[pile]. Under {0, 1, 2, 3}, Pile 0 takes Hearts and Pile 2
    // Spades. Under {3, 2, 1, 0}, Pile 0 takes Clubs, Pile 1 Spades and Pile 3 Hearts. A card is
    // accepted only in that suit and only one rank above the top, with an empty Pile counting as
    // 0. So Pile 1 with a Queen on top takes the King of Spades and refuses the King of Clubs.
    const Case cases[] = {
        {{0, 1, 2, 3}, 0, 0, Card(1, Hearts), true},
        {{0, 1, 2, 3}, 2, 0, Card(1, Hearts), false}, // Pile set to Spades
        {{0, 1, 2, 3}, 0, 0, Card(2, Hearts), false}, // only an Ace starts a Pile
        {{0, 1, 2, 3}, 0, 1, Card(2, Hearts), true},
        {{0, 1, 2, 3}, 0, 1, Card(3, Hearts), false},   // no gaps
        {{0, 1, 2, 3}, 0, 1, Card(2, Diamonds), false}, // same colour, other suit
        {{0, 1, 2, 3}, 0, 5, Card(5, Hearts), false},   // lower rank
        {{3, 2, 1, 0}, 0, 0, Card(1, Clubs), true},
        {{3, 2, 1, 0}, 0, 0, Card(1, Hearts), false},
        {{3, 2, 1, 0}, 3, 0, Card(1, Hearts), true},
        {{3, 2, 1, 0}, 1, 12, Card(13, Spades), true},
        {{3, 2, 1, 0}, 1, 12, Card(13, Clubs), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pile " << c.pile << " top " << c.topFace << " card " << c.card
                                          << " order " << c.suitOrder[0] << c.suitOrder[1]);
        // topFace is placed directly on the Pile; 0 leaves it empty.
        const Table t = TableBuilder().PileSuits(c.suitOrder).Pile(c.pile, c.topFace).Build();
        EXPECT_EQ(PileAccepts(t, c.pile, c.card), c.accepted);
    }
}

TEST(PileRules, KingTopAndBadArgumentsTakeNothing)
{
    // A King on top has no next rank, so none of the 52 card values is accepted.
    const Table t = TableBuilder().Pile(1, 13).Build();
    for (int card = 0; card < 52; ++card)
        EXPECT_FALSE(PileAccepts(t, 1, card)) << card;
    // Pile numbers outside 0 to 3, NoCard and a negative value are all answered false.
    EXPECT_FALSE(PileAccepts(t, -1, Card(1, Hearts)));
    EXPECT_FALSE(PileAccepts(t, 4, Card(1, Hearts)));
    EXPECT_FALSE(PileAccepts(t, 0, NoCard));
    EXPECT_FALSE(PileAccepts(t, 0, -4)); // not a card value, though its low bits read as Hearts
}

TEST(Capacity, GrowsByOnePerFreePlace)
{
    struct Case {
        int occupiedRooms, emptyColumns, capacity;
    };
    // Capacity is one plus the free Rooms plus the empty Columns. With four Rooms, {3, 2, 4} has
    // one free Room and two empty Columns, 1 + 1 + 2 = 4, and {0, 8, 13} gives 1 + 4 + 8.
    const Case cases[] = {{0, 0, 5}, {4, 0, 1}, {4, 1, 2}, {3, 2, 4}, {0, 8, 13}, {2, 3, 6}};
    for (const Case& c : cases) {
        TableBuilder b;
        b.FillRooms(c.occupiedRooms);
        // Columns below emptyColumns stay empty. Each later one gets a King of Hearts so it counts
        // as occupied.
        for (int k = c.emptyColumns; k < ColumnCount; ++k)
            b.Column(k, {Card(13, Hearts)});
        EXPECT_EQ(TransferCapacity(b.Build()), c.capacity)
            << c.occupiedRooms << " rooms taken, " << c.emptyColumns << " empty";
    }
}

// An origin Column, a target, and what the rules make of it.
struct MeasureCase {
    const char* name;
    std::vector<int> origin; // origin Column 0, its last card selected; empty: Room 0 holds roomCard
    int roomCard;
    std::vector<int> target; // target Column 1; empty: the target is empty Column 1
    // The card count MeasureTransfer should give, with 0 meaning no transfer.
    int expected;
};

// Builds the case, selects its origin and measures onto Column 1. The traced and untraced runs go
// through this same path.
int RunMeasure(const MeasureCase& c, RecordingTrace* trace)
{
    TableBuilder b;
    // A Room origin leaves Column 0 unset; otherwise the last card of Column 0 is the selection.
    if (c.origin.empty())
        b.Room(0, c.roomCard).SelectRoom(0);
    else
        b.Column(0, c.origin).SelectColumn(0);
    const Table t = b.Column(1, c.target).Build();
    // An empty target is addressed by EmptyColumnSlot. A filled one is addressed by its last card,
    // the only card a transfer can land on.
    const int slot = c.target.empty() ? EmptyColumnSlot : LastSlot(t, 1);
    return MeasureTransfer(t, 1, slot, trace);
}

// Each of these three fits on the one before it, one rank lower in the other colour, so any
// adjacent pair forms a run.
const int Red8 = Card(8, Hearts), Black7 = Card(7, Spades), Red6 = Card(6, Diamonds);

TEST(Measure, FindsTheShortestFittingRun)
{
    // Onto a card, the result is the shortest run from the bottom whose top fits the target. With
    // Queen of Clubs, Red8, Black7, Red6 onto the 9 of Spades, the 6 and the 7 miss and the 8
    // fits, giving 3. A break in colour or rank before any fit gives 0. Into an empty Column, the
    // result is the whole ordered run from the bottom, cut at the first break and never less than
    // 1. So Red8, 9 of Clubs, Black7, Red6 gives 2.
    const MeasureCase cases[] = {
        {"room card fits", {}, Card(6, Hearts), {Card(7, Clubs)}, 1},
        {"room card same colour", {}, Card(6, Hearts), {Card(7, Diamonds)}, 0},
        {"lone column card fits", {Card(9, Spades)}, 0, {Card(10, Hearts)}, 1},
        {"lone column card two ranks off", {Card(8, Spades)}, 0, {Card(10, Hearts)}, 0},
        {"3-card run onto black 9", {Card(12, Clubs), Red8, Black7, Red6}, 0, {Card(9, Spades)}, 3},
        {"3-card run onto red 9", {Card(12, Clubs), Red8, Black7, Red6}, 0, {Card(9, Hearts)}, 0},
        {"black 5 on black 6", {Card(5, Clubs)}, 0, {Card(6, Spades)}, 0},
        {"black 5 on black 6 with cards above", {Card(9, Hearts), Card(5, Clubs)}, 0, {Card(6, Spades)}, 0},
        {"selected card fits before the run", {Red8, Black7, Red6}, 0, {Card(7, Clubs)}, 1},
        {"2-card run", {Card(3, Hearts), Black7, Red6}, 0, {Card(8, Diamonds)}, 2},
        {"run broken by colour before the fit",
         {Card(9, Spades), Card(8, Clubs), Black7, Red6},
         0,
         {Card(9, Diamonds)},
         0},
        {"run broken by rank before the fit",
         {Card(9, Hearts), Card(9, Clubs), Black7, Red6},
         0,
         {Card(9, Diamonds)},
         0},
        {"whole column without a fit", {Red8, Black7, Red6}, 0, {Card(2, Spades)}, 0},
        {"whole column is the run", {Red8, Black7, Red6}, 0, {Card(9, Clubs)}, 3},
        {"room card into empty column", {}, Card(1, Spades), {}, 1},
        {"lone card into empty column", {Card(4, Spades)}, 0, {}, 1},
        {"whole ordered column into empty column", {Card(9, Clubs), Red8, Black7, Red6}, 0, {}, 4},
        {"run into empty column stops at the break", {Card(2, Clubs), Red8, Black7, Red6}, 0, {}, 3},
        {"broken at once into empty column", {Card(2, Clubs), Red6}, 0, {}, 1},
        {"run into empty column ends at the first break", {Red8, Card(9, Clubs), Black7, Red6}, 0, {}, 2},
    };
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingTrace trace;
        // Each case runs traced and untraced. The trace must record the same value it returns and
        // must not change the result.
        EXPECT_EQ(RunMeasure(c, &trace), c.expected);
        EXPECT_EQ(trace.resultValue, c.expected);
        EXPECT_EQ(RunMeasure(c, nullptr), c.expected) << "without a trace";
    }
}

TEST(Measure, RefusesWhatIsNotATarget)
{
    TableBuilder b;
    b.Column(0, {Red8, Black7, Red6}).Column(1, {Card(9, Clubs)});
    // With nothing selected there is no origin, so even this fitting run measures 0.
    EXPECT_EQ(MeasureTransfer(b.Build(), 1, 0), 0) << "nothing selected";
    const Table t = b.SelectColumn(0).Build();
    // This confirms the target works once a card is selected. Each 0 below therefore comes from
    // the target arguments alone.
    ASSERT_EQ(MeasureTransfer(t, 1, 0), 3);
    EXPECT_EQ(MeasureTransfer(t, 1, EmptyColumnSlot), 0) << "Column 1 is not empty";
    EXPECT_EQ(MeasureTransfer(t, 1, 5), 0) << "slot 5 of Column 1 holds no card";
    // Column 8, Column -1 and slot 19 all lie outside the table, and each measures 0.
    EXPECT_EQ(MeasureTransfer(t, 8, 0), 0);
    EXPECT_EQ(MeasureTransfer(t, -1, 0), 0);
    EXPECT_EQ(MeasureTransfer(t, 1, 19), 0);
}

TEST(Measure, HoleStopsTheWalk)
{
    // Column 0 holds a run from the 10 of Spades down to the 6 of Diamonds. Column 2 is an empty
    // target.
    Table t = TableBuilder()
                  .Column(0, {Card(10, Spades), Card(9, Hearts), Red8, Black7, Red6})
                  .Column(1, {Card(10, Diamonds)})
                  .Column(2, {})
                  .SelectColumn(0)
                  .Build();
    t.Columns[0].occupied[2] = 0; // the 8 is missing
    RecordingTrace onto;
    // Onto the 10 of Diamonds the 6 and the 7 miss. The walk then meets the hole at the third card
    // and stops with 0.
    EXPECT_EQ(MeasureTransfer(t, 1, 0, &onto), 0);
    EXPECT_EQ(onto.lines,
              (Lines{"header " + std::to_string(Card(10, Diamonds)) + " column 1",
                     "First card at origin is 6 of Diamonds", "First card doesn't match target.", "card 2: 7 of Spades",
                     "Last card number 3 processed: 2", "result Card missing in selected column. = 0"}));

    RecordingTrace empty;
    // Into the empty Column the 6 and 7 already form a run of two, yet the hole still gives 0
    // rather than the run found so far.
    EXPECT_EQ(MeasureTransfer(t, 2, EmptyColumnSlot, &empty), 0);
    EXPECT_EQ(empty.lines,
              (Lines{"header 64 column 2", "First card at origin is 6 of Diamonds", "card 2: 7 of Spades",
                     "Last card number 3 processed: 2", "result Card missing in selected column. = 0"}));
}

TEST(Measure, TraceReportsEachCaseInOrder)
{
    // The header line shows the target card's value as a number, so it is built from Card rather
    // than written out.
    const std::string black9 = std::to_string(Card(9, Spades));
    struct TraceCase {
        MeasureCase measure;
        Lines lines;
    };
    // The lines are compared whole and in order, result texts included exactly as recorded. A Room
    // card, or a lone Column card onto a card, writes only the header and its result. Into an
    // empty Column the walk lists every card it reads, the breaking one too, as in the run case
    // that names the 3 of Hearts and still reports 3.
    const TraceCase cases[] = {
        {{"3-card Deck", {Card(12, Clubs), Red8, Black7, Red6}, 0, {Card(9, Spades)}, 3},
         {"header " + black9 + " column 1", "First card at origin is 6 of Diamonds", "First card doesn't match target.",
          "card 2: 7 of Spades", "card 3: 8 of Hearts", "Card number 3 matches target.",
          "result 3 cards at origin match target. = 3"}},
        {{"run broken", {Card(8, Clubs), Black7, Red6}, 0, {Card(9, Spades)}, 0},
         {"header " + black9 + " column 1", "First card at origin is 6 of Diamonds", "First card doesn't match target.",
          "card 2: 7 of Spades", "card 3: 8 of Clubs", "Card number 3 no match for previous card.",
          "result No match detected. = 0"}},
        {{"top reached", {Black7, Red6}, 0, {Card(9, Spades)}, 0},
         {"header " + black9 + " column 1", "First card at origin is 6 of Diamonds", "First card doesn't match target.",
          "card 2: 7 of Spades", "result No match detected. = 0"}},
        {{"selected card fits", {Card(2, Hearts), Card(8, Diamonds)}, 0, {Card(9, Spades)}, 1},
         {"header " + black9 + " column 1", "First card at origin is 8 of Diamonds",
          "result Selected card matches target. = 1"}},
        {{"room fits", {}, Card(8, Hearts), {Card(9, Spades)}, 1},
         {"header " + black9 + " column 1", "result Ready for tranfer of single card. = 1"}},
        {{"room misses", {}, Card(8, Clubs), {Card(9, Spades)}, 0},
         {"header " + black9 + " column 1", "result Try other destination. = 0"}},
        {{"lone deck card fits", {Card(8, Hearts)}, 0, {Card(9, Spades)}, 1},
         {"header " + black9 + " column 1", "result Ready for tranfer of single deck card. = 1"}},
        {{"lone deck card misses", {Card(8, Spades)}, 0, {Card(9, Spades)}, 0},
         {"header " + black9 + " column 1", "result Try other destination. = 0"}},
        {{"room into empty", {}, Card(8, Hearts), {}, 1},
         {"header 64 column 1", "result Ready for transfer of single card. = 1"}},
        {{"lone deck card into empty", {Card(8, Hearts)}, 0, {}, 1},
         {"header 64 column 1", "First card at origin is 8 of Hearts",
          "result Ready for tranfer of single deck card. = 1"}},
        {{"run into empty", {Card(3, Hearts), Red8, Black7, Red6}, 0, {}, 3},
         {"header 64 column 1", "First card at origin is 6 of Diamonds", "card 2: 7 of Spades", "card 3: 8 of Hearts",
          "card 4: 3 of Hearts", "result Ready for tranfer of 3 deck cards. = 3"}},
        {{"whole column into empty", {Black7, Red6}, 0, {}, 2},
         {"header 64 column 1", "First card at origin is 6 of Diamonds", "card 2: 7 of Spades",
          "result Ready for tranfer of 2 deck cards. = 2"}},
        {{"break at once into empty", {Card(7, Hearts), Red6}, 0, {}, 1},
         {"header 64 column 1", "First card at origin is 6 of Diamonds", "card 2: 7 of Hearts",
          "result Ready for tranfer of single deck card. = 1"}},
    };
    for (const TraceCase& c : cases) {
        SCOPED_TRACE(c.measure.name);
        RecordingTrace trace;
        EXPECT_EQ(RunMeasure(c.measure, &trace), c.measure.expected);
        EXPECT_EQ(trace.lines, c.lines);
    }
}

// The rule said another way: the shortest ordered run from the bottom whose
// top card fits on the target; a hole anywhere in the way gives 0.
int ReferenceCount(const Table& t, int column, int slot, int target)
{
    const ColumnRec& c = t.Columns[column];
    // n is the run length tried, so its top card sits at slot - n + 1. The loop ends once that top
    // would be slot 0's card.
    for (int n = 1; n <= slot + 1; ++n) {
        const int top = slot - n + 1;
        // A hole met before any fit ends the search with 0. A fit found lower down has already
        // returned.
        if (!c.occupied[top])
            return 0;
        // From the second card on, each card must fit on the one above it, or the run is broken
        // and nothing moves.
        if (n > 1 && !FitsOn(c.card[top + 1], c.card[top]))
            return 0;
        // Worked: Queen of Clubs, 8 of Hearts, 7 of Spades, 6 of Diamonds at slot 3 onto the 9 of
        // Spades. n = 1 and n = 2 miss, and at n = 3 the 8 of Hearts fits, so the result is 3.
        if (FitsOn(c.card[top], target))
            return n;
    }
    return 0;
}

TEST(Probe, AgreesWithMeasureOnRandomTables)
{
    // A fixed seed makes the 4000 tables the same on every run, so a failing round number can be
    // replayed.
    std::mt19937 rng(20240611);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    int fits = 0;
    for (int round = 0; round < 4000; ++round) {
        TableBuilder b;
        for (int k = 0; k < ColumnCount; ++k) {
            const int length = 1 + pick(ColumnSlots);
            std::vector<int> cards(length);
            for (int& card : cards)
                card = pick(52);
            // Mostly an ordered run at the bottom, of random length.
            const int run = pick(length + 1);
            for (int s = length - run + 1; s < length; ++s) {
                const int above = cards[s - 1];
                if (CardRank(above) > 0)
                    cards[s] = (CardRank(above) - 1) * 4 + (IsBlack(above) ? pick(2) : 2 + pick(2));
            }
            b.Column(k, cards);
        }
        for (int r = 0; r < RoomCount; ++r)
            b.Room(r, pick(52));
        Table t = b.Build();
        for (int k = 0; k < ColumnCount; ++k) {
            const int length = LastSlot(t, k) + 1;
            // About one Column in twenty loses a card between slot 1 and the second-to-last slot.
            // The bottom card, which may be selected or be a target, always stays.
            if (pick(20) == 0 && length > 2)
                t.Columns[k].occupied[1 + pick(length - 2)] = 0;
        }

        // The origin is a Room in about one round in four, otherwise a Column.
        const bool fromRoom = pick(4) == 0;
        const int from = fromRoom ? pick(RoomCount) : pick(ColumnCount);
        ASSERT_TRUE(SelectCard(t, fromRoom ? Selection::Room : Selection::Column, from));
        // The trial origin is the selected card, as the next-move check
        // would name it.
        const MoveOrigin trial{t.SelectState, from, fromRoom ? 0 : t.SelectedSlot, t.SelectedCard};

        for (int k = 0; k < ColumnCount; ++k) {
            // The origin Column is never measured as its own target.
            if (!fromRoom && k == from)
                continue;
            const int slot = LastSlot(t, k);
            const int target = t.Columns[k].card[slot];
            const int measured = MeasureTransfer(t, k, slot);
            RecordingTrace trace;
            ASSERT_EQ(MeasureTransfer(t, k, slot, &trace), measured);
            ASSERT_EQ(trace.resultValue, measured);
            // Measure with and without a trace and Probe with the selection as its trial must give
            // one value for every target.
            ASSERT_EQ(ProbeTransfer(t, trial, k, slot), measured) << "round " << round << " target " << k;
            // A Room origin is a single card, so the reference is just whether it fits; a Column
            // origin uses ReferenceCount.
            const int expected =
                fromRoom ? (FitsOn(t.SelectedCard, target) ? 1 : 0) : ReferenceCount(t, from, t.SelectedSlot, target);
            ASSERT_EQ(measured, expected) << "round " << round << " target " << k;
            // Only results above one count. The final check thus shows the walk past the bottom
            // card was exercised, not just single fits.
            fits += measured > 1;
        }
    }
    EXPECT_GT(fits, 100) << "the random tables should hold many fitting Decks";
}

TEST(Probe, JudgesItsTrialNotTheSelection)
{
    // The player holds the 8 of Clubs in Room 0, which fits nowhere; the
    // trial is the 8 of Hearts of Column 0.
    const Table t = TableBuilder()
                        .Column(0, {Card(8, Hearts)})
                        .Column(1, {Card(9, Spades)})
                        .Room(0, Card(8, Clubs))
                        .SelectRoom(0)
                        .Build();
    // The held 8 of Clubs is black on the black 9, so the measure finds nothing.
    ASSERT_EQ(MeasureTransfer(t, 1, 0), 0);
    MoveOrigin trial{Selection::Column, 0, 0, Card(8, Hearts)};
    // The trial's own card decides: the 8 of Hearts fits, although the player holds another card.
    EXPECT_EQ(ProbeTransfer(t, trial, 1, 0), 1);
    trial.kind = Selection::None;
    // A trial of kind None names no origin and measures 0.
    EXPECT_EQ(ProbeTransfer(t, trial, 1, 0), 0);
    trial.kind = static_cast<Selection>(3);
    // A kind value outside the ones used here is also answered 0.
    EXPECT_EQ(ProbeTransfer(t, trial, 1, 0), 0);
    // The held card as a trial is judged as the measure judges it.
    EXPECT_EQ(SelectedOrigin(t).kind, Selection::Room);
    EXPECT_EQ(SelectedOrigin(t).card, Card(8, Clubs));
    // SelectedOrigin turns the held card into a trial, and probing it gives the same 0 as the
    // measure.
    EXPECT_EQ(ProbeTransfer(t, SelectedOrigin(t), 1, 0), 0);
}

} // namespace
