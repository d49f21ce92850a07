// SPDX-License-Identifier: GPL-3.0-or-later
// The next-move check on tables laid out by hand: what each category
// counts, which pair it keeps, the capacity a run needs, the lights and
// Room boxes of the panel, the remark and the game-over verdict.
#include "game2/core/moves.h"
#include "game2/core/next_moves.h"
#include "tests/support/table_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

using namespace game2;

namespace {

using namespace game2::layout;

// A table where nothing can move: every Column exposing a single black
// card, the Piles empty, and every Room but those listed holding a black
// card too. Black never fits on black, and no Ace is in play.
TableBuilder Dead(std::initializer_list<int> freeRooms = {})
{
    TableBuilder b;
    // Columns 0 to 3 expose the Spades from 8 to Jack and Columns 4 to 7 the Clubs from 8 to Jack.
    // The expected pairs in the cases below number places from one, so the 8 of Clubs in Column 4
    // appears as target 5.
    const int exposed[ColumnCount] = {Card(8, Spades), Card(9, Spades), Card(10, Spades), Card(11, Spades),
                                      Card(8, Clubs),  Card(9, Clubs),  Card(10, Clubs),  Card(11, Clubs)};
    for (int k = 0; k < ColumnCount; ++k)
        b.Column(k, {exposed[k]});
    // The Rooms hold black Queens and Kings. These fit on no exposed black card, and no Pile takes
    // them while no Ace is in play.
    const int rooms[RoomCount] = {Card(12, Spades), Card(13, Spades), Card(12, Clubs), Card(13, Clubs)};
    // A Room named in freeRooms is just left unset, so it stays empty. A duplicate or an
    // out-of-range number in the list never matches and changes nothing more.
    for (int r = 0; r < RoomCount; ++r)
        if (std::find(freeRooms.begin(), freeRooms.end(), r) == freeRooms.end())
            b.Room(r, rooms[r]);
    return b;
}

// The ordered run 5 of Diamonds, 4 of Clubs, 3 of Hearts in Column 0; only
// the Five fits anywhere: on the 6 of Spades that Column 3 now exposes.
TableBuilder RunOfThree(TableBuilder b)
{
    // The Five fits the Six of Spades, so moving the run means moving all three cards. The
    // capacity rule in the rules tests is one more than the free places, so this needs two free
    // places: 1 + 2 = 3.
    b.Column(0, {Card(5, Diamonds), Card(4, Clubs), Card(3, Hearts)}).Column(3, {Card(6, Spades)});
    return b;
}

// Seventeen Kings of Hearts and then `last` in slot 17: a full Column.
std::vector<int> EighteenEndingWith(int last)
{
    // The Kings of Hearts only fill slots. Only the last card is exposed and can be a target.
    std::vector<int> cards(17, Card(13, Hearts));
    cards.push_back(last);
    return cards;
}

// A game in play; `held`: automatic transfer is held (the start of a game,
// after an undo).
Table Playing(TableBuilder b, bool held = false)
{
    // The held flag is set on the built Table, after Running() has put the game in play.
    Table t = b.Running().Build();
    t.AutoTransferHeld = held;
    return t;
}

// An expected origin and target, numbered from one as the check reports them. None, with both
// sides NoPlaceFound, marks a category that found nothing.
struct Pair {
    int from;
    int to;
};
constexpr Pair None{NoPlaceFound, NoPlaceFound};

// One table and what ScanNextMoves should report for it. counts and found are read through the
// order array in the test, so their positions must follow the comment on counts.
struct CheckCase {
    const char* name;
    TableBuilder table;
    bool held;
    int counts[MoveCategoryCount]; // RoomToPile, RoomToDeck, DeckToPile, ColumnToColumn
    Pair found[MoveCategoryCount];
    MoveRemark remark;
    bool gameOver;
};

TEST(NextMoves, CountsEachCategoryAndGivesTheVerdict)
{
    // Across these cases the remark follows the free places. With none free, a move gives Pocket
    // and no move gives GameOver with gameOver set. With any free Room or empty Column there is no
    // remark, or TakeYourPick in the held case with nothing to move. Worked: RunOfThree(Dead({2,
    // 3})) has two free Rooms, so the three cards can go and ColumnToColumn keeps {1, 4}, which is
    // Column 0 onto Column 3.
    const std::vector<CheckCase> cases = {
        {"no free place and no move: the game is over",
         Dead(),
         false,
         {0, 0, 0, 0},
         {None, None, None, None},
         MoveRemark::GameOver,
         true},
        {"automatic transfer held changes nothing when the game is over",
         Dead(),
         true,
         {0, 0, 0, 0},
         {None, None, None, None},
         MoveRemark::GameOver,
         true},
        {"one free Room keeps the game going, without a remark",
         Dead({3}),
         false,
         {0, 0, 0, 0},
         {None, None, None, None},
         MoveRemark::None,
         false},
        {"one free Room at the start of a game or after an undo",
         Dead({3}),
         true,
         {0, 0, 0, 0},
         {None, None, None, None},
         MoveRemark::TakeYourPick,
         false},
        {"an empty Column keeps the game going and is never a target",
         Dead().Column(7, {}),
         false,
         {0, 0, 0, 0},
         {None, None, None, None},
         MoveRemark::None,
         false},
        {"a single card onto another Column with no free place: a pocket",
         Dead().Column(0, {Card(7, Hearts)}),
         false,
         {0, 0, 0, 1},
         {None, None, None, {1, 5}},
         MoveRemark::Pocket,
         false},
        {"the pocket remark whether or not automatic transfer is held",
         Dead().Column(0, {Card(7, Hearts)}),
         true,
         {0, 0, 0, 1},
         {None, None, None, {1, 5}},
         MoveRemark::Pocket,
         false},
        {"a Room card onto its Pile",
         Dead().Pile(0, 1).Room(0, Card(2, Hearts)),
         false,
         {1, 0, 0, 0},
         {{1, 1}, None, None, None},
         MoveRemark::Pocket,
         false},
        {"a Room card fitting two Columns counts twice and keeps the later",
         Dead().Room(1, Card(7, Diamonds)),
         false,
         {0, 2, 0, 0},
         {None, {2, 5}, None, None},
         MoveRemark::Pocket,
         false},
        {"an exposed Ace onto its Pile",
         Dead().Column(5, {Card(9, Clubs), Card(1, Spades)}),
         false,
         {0, 0, 1, 0},
         {None, None, {6, 3}, None},
         MoveRemark::Pocket,
         false},
        {"the Ace goes to the Pile of its suit in the Piles' suit order",
         Dead().PileSuits({3, 2, 1, 0}).Column(5, {Card(9, Clubs), Card(1, Spades)}),
         false,
         {0, 0, 1, 0},
         {None, None, {6, 2}, None},
         MoveRemark::Pocket,
         false},
        {"a run of three with no free place is no move",
         RunOfThree(Dead()),
         false,
         {0, 0, 0, 0},
         {None, None, None, None},
         MoveRemark::GameOver,
         true},
        {"a run of three with one free place is no move",
         RunOfThree(Dead({3})),
         false,
         {0, 0, 0, 0},
         {None, None, None, None},
         MoveRemark::None,
         false},
        {"a run of three with two free Rooms counts",
         RunOfThree(Dead({2, 3})),
         false,
         {0, 0, 0, 1},
         {None, None, None, {1, 4}},
         MoveRemark::None,
         false},
        {"a run of three with a free Room and an empty Column counts",
         RunOfThree(Dead({0})).Column(7, {}),
         false,
         {0, 0, 0, 1},
         {None, None, None, {1, 4}},
         MoveRemark::None,
         false},
        {"a run of two with one free place counts",
         Dead({1}).Column(0, {Card(4, Clubs), Card(3, Hearts)}).Column(3, {Card(5, Hearts)}),
         false,
         {0, 0, 0, 1},
         {None, None, None, {1, 4}},
         MoveRemark::None,
         false},
        {"every pair counts and the last in scan order is kept",
         Dead()
             .Column(0, {Card(7, Hearts)})   // onto the 8 of Clubs
             .Column(1, {Card(7, Diamonds)}) // onto the 8 of Clubs
             .Column(6, {Card(10, Hearts)}), // takes the 9 of Clubs, goes on either Jack
         false,
         {0, 0, 0, 5},
         {None, None, None, {7, 8}},
         MoveRemark::Pocket,
         false},
        {"a target Column already eighteen cards deep still counts",
         Dead().Column(4, EighteenEndingWith(Card(8, Clubs))).Column(0, {Card(7, Hearts)}),
         false,
         {0, 0, 0, 1},
         {None, None, None, {1, 5}},
         MoveRemark::Pocket,
         false},
        {"every category at once",
         Dead()
             .Pile(0, 1)
             .Room(0, Card(2, Hearts))
             .Room(1, Card(7, Diamonds))
             .Column(5, {Card(9, Clubs), Card(1, Spades)})
             .Column(2, {Card(7, Hearts)}),
         false,
         {1, 2, 1, 2},
         {{1, 1}, {2, 5}, {6, 3}, {3, 5}},
         MoveRemark::Pocket,
         false},
    };

    // Maps each position in a case's counts and found arrays to the category it describes.
    const MoveCategory order[] = {MoveCategory::RoomToPile, MoveCategory::RoomToDeck, MoveCategory::DeckToPile,
                                  MoveCategory::ColumnToColumn};
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        const NextMoveCheck check = ScanNextMoves(Playing(c.table, c.held));
        // No case selects a card, so the check runs in full every time.
        EXPECT_FALSE(check.cardHeld);
        for (int i = 0; i < MoveCategoryCount; ++i) {
            SCOPED_TRACE("category " + std::to_string(i));
            const CategoryFindings& f = check[order[i]];
            EXPECT_EQ(f.count, c.counts[i]);
            EXPECT_EQ(f.found.from, c.found[i].from);
            EXPECT_EQ(f.found.to, c.found[i].to);
            // A pair is filled exactly when at least one move of that category was counted, so
            // Any() and a nonzero count must agree.
            EXPECT_EQ(f.found.Any(), c.counts[i] > 0);
        }
        EXPECT_EQ(check.remark, c.remark);
        EXPECT_EQ(check.gameOver, c.gameOver);
    }
}

TEST(NextMoves, LightsAndRoomBoxesShowEachOrigin)
{
    // Room 3 and Column 7 are the two free places. The 7 of Diamonds and the 7 of Hearts each fit
    // both black Eights, in Columns 0 and 4.
    const Table t = Playing(Dead({3})                                         // an empty Room: a red light
                                .Room(1, Card(7, Diamonds))                   // onto both black Eights
                                .Column(2, {Card(7, Hearts)})                 // onto both black Eights
                                .Column(5, {Card(9, Clubs), Card(1, Spades)}) // its Ace goes up
                                .Column(7, {}));                              // a square in both Column rows
    const NextMoveCheck check = ScanNextMoves(t);
    using L = MoveLight;
    const bool occupied[RoomCount] = {true, true, true, false};
    for (int i = 0; i < RoomCount; ++i)
        EXPECT_EQ(check.roomOccupied[i], occupied[i]) << "Room " << i;
    EXPECT_EQ(check.freeRooms, 1);
    EXPECT_EQ(check.emptyColumns, 1);
    // freePlaces is the free Rooms plus the empty Columns: 1 + 1.
    EXPECT_EQ(check.freePlaces, 2);

    struct Row {
        MoveCategory category;
        int origins;
        std::vector<MoveLight> lights;
    };
    // Room categories carry one light per Room and the other two one per Column. Green marks an
    // origin with a move, Square the empty Column, and Red the rest, the empty Room 3 included.
    const Row rows[] = {
        {MoveCategory::RoomToPile, 4, {L::Red, L::Red, L::Red, L::Red}},
        {MoveCategory::RoomToDeck, 4, {L::Red, L::Green, L::Red, L::Red}},
        {MoveCategory::DeckToPile, 8, {L::Red, L::Red, L::Red, L::Red, L::Red, L::Green, L::Red, L::Square}},
        {MoveCategory::ColumnToColumn, 8, {L::Red, L::Red, L::Green, L::Red, L::Red, L::Red, L::Red, L::Square}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("category " + std::to_string(static_cast<int>(row.category)));
        const CategoryFindings& f = check[row.category];
        // ASSERT ends this row before any light past the reported origins would be read.
        ASSERT_EQ(f.origins, row.origins);
        for (int i = 0; i < row.origins; ++i)
            EXPECT_EQ(f.lights[i], row.lights[static_cast<std::size_t>(i)]) << "origin " << i;
    }
    // The empty Column 7 is never a target, so each Seven counts its two Eights and nothing more.
    EXPECT_EQ(check[MoveCategory::RoomToDeck].count, 2);
    EXPECT_EQ(check[MoveCategory::ColumnToColumn].count, 2);
    // With free places on the table there is no remark, even though moves exist.
    EXPECT_EQ(check.remark, MoveRemark::None);
    EXPECT_FALSE(check.gameOver);
}

TEST(NextMoves, NothingIsCheckedWhileThePlayerHoldsACard)
{
    // Apart from the selection the table is Dead(), so only the held card keeps it from being
    // over.
    Table t = Playing(Dead().SelectColumn(2)); // over, if it were checked

    const NextMoveCheck check = ScanNextMoves(t);
    EXPECT_TRUE(check.cardHeld);
    EXPECT_FALSE(check.gameOver);
    EXPECT_EQ(check.remark, MoveRemark::None);
    // While a card is held every category stays empty, not only the verdict.
    for (const CategoryFindings& f : check.categories) {
        EXPECT_EQ(f.count, 0);
        EXPECT_FALSE(f.found.Any());
    }

    // Once the same table is deselected, the full check runs and finds it over.
    Deselect(t);
    EXPECT_TRUE(ScanNextMoves(t).gameOver);
}

} // namespace
