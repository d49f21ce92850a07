// The next-move check on tables laid out by hand: what each category
// counts, which pair it keeps, the capacity a run needs, the lights and
// Room boxes of the panel, the remark and the game-over verdict.
#include "game2/core/moves.h"
#include "game2/core/next_moves.h"
#include "tests/support/table_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace game2;

namespace {

using layout::Card;

enum Suit { Hearts = 0, Diamonds = 1, Spades = 2, Clubs = 3 };

const CardLayout Small;

void Column(Table& t, int column, const std::vector<int>& cards) { layout::LayColumn(t, Small, column, cards); }

void Room(Table& t, int room, int card)
{
    t.Rooms[room].occupied = 1;
    t.Rooms[room].card = card;
    t.Rooms[room].drawMode = DrawMode::Normal;
}

void FreeRoom(Table& t, int room) { t.Rooms[room].occupied = 0; }

void EmptyColumn(Table& t, int column) { Column(t, column, {}); }

void Pile(Table& t, int pile, int topFace)
{
    const int suit = t.PileSuit[pile];
    for (int face = 1; face <= topFace; ++face)
        t.OnPile[face - 1][suit] = 1;
    t.CardsLeft -= topFace;
    t.Piles[pile].occupied = 1;
    t.Piles[pile].card = Card(topFace, suit);
}

// A table where nothing can move: every Room full, every Column exposing a
// single black card, the Piles empty. Black never fits on black, and no
// Ace is in play.
Table DeadTable()
{
    Table t;
    ClearTable(t, Small);
    t.CardsLeft = 52;
    t.GameRunning = true;
    t.GameDealt = true;
    t.AutoTransferHeld = false;
    const int exposed[ColumnCount] = {Card(8, Spades), Card(9, Spades), Card(10, Spades), Card(11, Spades),
                                      Card(8, Clubs),  Card(9, Clubs),  Card(10, Clubs),  Card(11, Clubs)};
    for (int k = 0; k < ColumnCount; ++k)
        Column(t, k, {exposed[k]});
    Room(t, 0, Card(12, Spades));
    Room(t, 1, Card(13, Spades));
    Room(t, 2, Card(12, Clubs));
    Room(t, 3, Card(13, Clubs));
    return t;
}

// The ordered run 5 of Diamonds, 4 of Clubs, 3 of Hearts in Column 0; only
// the Five fits anywhere: on the 6 of Spades that Column 3 now exposes.
void RunOfThree(Table& t)
{
    Column(t, 0, {Card(5, Diamonds), Card(4, Clubs), Card(3, Hearts)});
    Column(t, 3, {Card(6, Spades)});
}

struct Pair {
    int from;
    int to;
};
constexpr Pair None{NoPlaceFound, NoPlaceFound};

struct CheckCase {
    const char* name;
    std::function<void(Table&)> lay;
    int counts[MoveCategoryCount]; // RoomToPile, RoomToDeck, DeckToPile, ColumnToColumn
    Pair found[MoveCategoryCount];
    MoveRemark remark;
    bool gameOver;
};

TEST(NextMoves, CountsEachCategoryAndGivesTheVerdict)
{
    const std::vector<CheckCase> cases = {
        {"no free place and no move: the game is over",
         [](Table&) {},
         {0, 0, 0, 0}, {None, None, None, None}, MoveRemark::GameOver, true},
        {"automatic transfer held changes nothing when the game is over",
         [](Table& t) { t.AutoTransferHeld = true; },
         {0, 0, 0, 0}, {None, None, None, None}, MoveRemark::GameOver, true},
        {"one free Room keeps the game going, without a remark",
         [](Table& t) { FreeRoom(t, 3); },
         {0, 0, 0, 0}, {None, None, None, None}, MoveRemark::None, false},
        {"one free Room at the start of a game or after an undo",
         [](Table& t) {
             FreeRoom(t, 3);
             t.AutoTransferHeld = true;
         },
         {0, 0, 0, 0}, {None, None, None, None}, MoveRemark::TakeYourPick, false},
        {"an empty Column keeps the game going and is never a target",
         [](Table& t) { EmptyColumn(t, 7); },
         {0, 0, 0, 0}, {None, None, None, None}, MoveRemark::None, false},
        {"a single card onto another Column with no free place: a pocket",
         [](Table& t) { Column(t, 0, {Card(7, Hearts)}); },
         {0, 0, 0, 1}, {None, None, None, {1, 5}}, MoveRemark::Pocket, false},
        {"the pocket remark whether or not automatic transfer is held",
         [](Table& t) {
             Column(t, 0, {Card(7, Hearts)});
             t.AutoTransferHeld = true;
         },
         {0, 0, 0, 1}, {None, None, None, {1, 5}}, MoveRemark::Pocket, false},
        {"a Room card onto its Pile",
         [](Table& t) {
             Pile(t, 0, 1);
             Room(t, 0, Card(2, Hearts));
         },
         {1, 0, 0, 0}, {{1, 1}, None, None, None}, MoveRemark::Pocket, false},
        {"a Room card fitting two Columns counts twice and keeps the later",
         [](Table& t) { Room(t, 1, Card(7, Diamonds)); },
         {0, 2, 0, 0}, {None, {2, 5}, None, None}, MoveRemark::Pocket, false},
        {"an exposed Ace onto its Pile",
         [](Table& t) { Column(t, 5, {Card(9, Clubs), Card(1, Spades)}); },
         {0, 0, 1, 0}, {None, None, {6, 3}, None}, MoveRemark::Pocket, false},
        {"the Ace goes to the Pile of its suit in the Piles' suit order",
         [](Table& t) {
             SetPileSuits(t, {3, 2, 1, 0});
             Column(t, 5, {Card(9, Clubs), Card(1, Spades)});
         },
         {0, 0, 1, 0}, {None, None, {6, 2}, None}, MoveRemark::Pocket, false},
        {"a run of three with no free place is no move",
         [](Table& t) { RunOfThree(t); },
         {0, 0, 0, 0}, {None, None, None, None}, MoveRemark::GameOver, true},
        {"a run of three with one free place is no move",
         [](Table& t) {
             RunOfThree(t);
             FreeRoom(t, 3);
         },
         {0, 0, 0, 0}, {None, None, None, None}, MoveRemark::None, false},
        {"a run of three with two free Rooms counts",
         [](Table& t) {
             RunOfThree(t);
             FreeRoom(t, 2);
             FreeRoom(t, 3);
         },
         {0, 0, 0, 1}, {None, None, None, {1, 4}}, MoveRemark::None, false},
        {"a run of three with a free Room and an empty Column counts",
         [](Table& t) {
             RunOfThree(t);
             FreeRoom(t, 0);
             EmptyColumn(t, 7);
         },
         {0, 0, 0, 1}, {None, None, None, {1, 4}}, MoveRemark::None, false},
        {"a run of two with one free place counts",
         [](Table& t) {
             Column(t, 0, {Card(4, Clubs), Card(3, Hearts)});
             Column(t, 3, {Card(5, Hearts)});
             FreeRoom(t, 1);
         },
         {0, 0, 0, 1}, {None, None, None, {1, 4}}, MoveRemark::None, false},
        {"every pair counts and the last in scan order is kept",
         [](Table& t) {
             Column(t, 0, {Card(7, Hearts)});   // onto the 8 of Clubs
             Column(t, 1, {Card(7, Diamonds)}); // onto the 8 of Clubs
             Column(t, 6, {Card(10, Hearts)});  // takes the 9 of Clubs, goes on either Jack
         },
         {0, 0, 0, 5}, {None, None, None, {7, 8}}, MoveRemark::Pocket, false},
        {"a target Column already eighteen cards deep still counts",
         [](Table& t) {
             std::vector<int> full(17, Card(13, Hearts));
             full.push_back(Card(8, Clubs));
             Column(t, 4, full);
             Column(t, 0, {Card(7, Hearts)});
         },
         {0, 0, 0, 1}, {None, None, None, {1, 5}}, MoveRemark::Pocket, false},
        {"every category at once",
         [](Table& t) {
             Pile(t, 0, 1);
             Room(t, 0, Card(2, Hearts));
             Room(t, 1, Card(7, Diamonds));
             Column(t, 5, {Card(9, Clubs), Card(1, Spades)});
             Column(t, 2, {Card(7, Hearts)});
         },
         {1, 2, 1, 2}, {{1, 1}, {2, 5}, {6, 3}, {3, 5}}, MoveRemark::Pocket, false},
    };

    const MoveCategory order[] = {MoveCategory::RoomToPile, MoveCategory::RoomToDeck, MoveCategory::DeckToPile,
                                  MoveCategory::ColumnToColumn};
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        Table t = DeadTable();
        c.lay(t);
        const NextMoveCheck check = ScanNextMoves(t);
        EXPECT_FALSE(check.cardHeld);
        for (int i = 0; i < MoveCategoryCount; ++i) {
            SCOPED_TRACE("category " + std::to_string(i));
            const CategoryFindings& f = check[order[i]];
            EXPECT_EQ(f.count, c.counts[i]);
            EXPECT_EQ(f.found.from, c.found[i].from);
            EXPECT_EQ(f.found.to, c.found[i].to);
            EXPECT_EQ(f.found.Any(), c.counts[i] > 0);
        }
        EXPECT_EQ(check.remark, c.remark);
        EXPECT_EQ(check.gameOver, c.gameOver);
    }
}

TEST(NextMoves, LightsAndRoomBoxesShowEachOrigin)
{
    Table t = DeadTable();
    Room(t, 1, Card(7, Diamonds));                   // onto the 8 of Spades and the 8 of Clubs
    FreeRoom(t, 3);                                  // an empty Room has a red light
    Column(t, 5, {Card(9, Clubs), Card(1, Spades)}); // its Ace goes up
    EmptyColumn(t, 7);                               // a square in both Column rows
    Column(t, 2, {Card(7, Hearts)});                 // onto the 8 of Spades and the 8 of Clubs

    const NextMoveCheck check = ScanNextMoves(t);
    using L = MoveLight;
    const bool occupied[RoomCount] = {true, true, true, false};
    for (int i = 0; i < RoomCount; ++i)
        EXPECT_EQ(check.roomOccupied[i], occupied[i]) << "Room " << i;
    EXPECT_EQ(check.freeRooms, 1);
    EXPECT_EQ(check.emptyColumns, 1);
    EXPECT_EQ(check.freePlaces, 2);

    struct Row {
        MoveCategory category;
        int origins;
        std::vector<MoveLight> lights;
    };
    const Row rows[] = {
        {MoveCategory::RoomToPile, 4, {L::Red, L::Red, L::Red, L::Red}},
        {MoveCategory::RoomToDeck, 4, {L::Red, L::Green, L::Red, L::Red}},
        {MoveCategory::DeckToPile, 8, {L::Red, L::Red, L::Red, L::Red, L::Red, L::Green, L::Red, L::Square}},
        {MoveCategory::ColumnToColumn, 8, {L::Red, L::Red, L::Green, L::Red, L::Red, L::Red, L::Red, L::Square}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("category " + std::to_string(static_cast<int>(row.category)));
        const CategoryFindings& f = check[row.category];
        ASSERT_EQ(f.origins, row.origins);
        for (int i = 0; i < row.origins; ++i)
            EXPECT_EQ(f.lights[i], row.lights[static_cast<std::size_t>(i)]) << "origin " << i;
    }
    EXPECT_EQ(check[MoveCategory::RoomToDeck].count, 2);
    EXPECT_EQ(check[MoveCategory::ColumnToColumn].count, 2);
    EXPECT_EQ(check.remark, MoveRemark::None);
    EXPECT_FALSE(check.gameOver);
}

TEST(NextMoves, NothingIsCheckedWhileThePlayerHoldsACard)
{
    Table t = DeadTable(); // over, if it were checked
    ASSERT_TRUE(SelectCard(t, Selection::Column, 2));

    const NextMoveCheck check = ScanNextMoves(t);
    EXPECT_TRUE(check.cardHeld);
    EXPECT_FALSE(check.gameOver);
    EXPECT_EQ(check.remark, MoveRemark::None);
    for (const CategoryFindings& f : check.categories) {
        EXPECT_EQ(f.count, 0);
        EXPECT_FALSE(f.found.Any());
    }

    Deselect(t);
    EXPECT_TRUE(ScanNextMoves(t).gameOver);
}

} // namespace
