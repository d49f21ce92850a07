#include "game2/core/moves.h"
#include "game2/core/rules.h"
#include "tests/core/table_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game2;
using namespace game2::testing;

namespace {

// A Deck of `length` cards of alternating colour, from the red Queen down,
// that fits on a black King.
std::vector<int> DeckUnderBlackKing(int length)
{
    std::vector<int> deck;
    for (int i = 0; i < length; ++i)
        deck.push_back(Card(12 - i, i % 2 == 0 ? Hearts : Clubs));
    return deck;
}

using MovesTest = TableTest;

TEST_F(MovesTest, DeckOntoColumnIsLimitedByCapacity)
{
    struct Case {
        int occupiedRooms;
        int emptyColumns; // besides origin and target
        int deck;
        bool moved;
        int capacityShown;
    };
    const Case cases[] = {
        {0, 0, 5, true, 0},  {0, 0, 6, false, 5}, {4, 1, 2, true, 0},
        {4, 1, 3, false, 2}, {4, 0, 1, true, 0},  {4, 0, 2, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.occupiedRooms << " rooms taken, " << c.emptyColumns
                                          << " empty, deck " << c.deck);
        SetUp();
        const std::vector<int> deck = DeckUnderBlackKing(c.deck);
        LayColumn(0, deck);
        LayColumn(1, {Card(5, Diamonds), Card(13, Spades)});
        for (int k = 2 + c.emptyColumns; k < ColumnCount; ++k)
            LayColumn(k, {Card(13, Hearts)});
        FillRooms(c.occupiedRooms);
        SelectColumn(0);
        const int n = MeasureTransfer(1, 1);
        ASSERT_EQ(n, c.deck);

        TableSnapshot before = TableSnapshot::Take();
        const MoveOutcome out = MoveToColumn(1, n);
        if (!c.moved) {
            EXPECT_EQ(out.result, MoveResult::RefusedCapacity);
            EXPECT_EQ(out.capacity, c.capacityShown);
            EXPECT_TRUE(out.statusText.empty());
            // Only the selected card's look changes: it is drawn unselected again.
            before.columns[0].drawMode[c.deck - 1] = DrawNormal;
            before.columnChanged[0] = 1;
            EXPECT_TRUE(TableSnapshot::Take() == before);
            continue;
        }
        ASSERT_EQ(out.result, MoveResult::Moved);
        EXPECT_EQ(out.statusPanel, 2);
        EXPECT_EQ(out.statusText, c.deck == 1 ? std::string("Deck -> Column:  Queen of Hearts")
                                              : "Deck -> Column:  " + std::to_string(c.deck) + " cards");
        EXPECT_TRUE(out.requestsAutoTransfer);
        EXPECT_FALSE(G.AutoTransferHeld);
        EXPECT_EQ(LastSlot(0), -1);
        EXPECT_EQ(LastSlot(1), 1 + c.deck);
        for (int i = 0; i < c.deck; ++i) {
            EXPECT_EQ(G.Columns[1].card[2 + i], deck[i]);
            EXPECT_EQ(G.Columns[1].x[2 + i], ColumnX(1));
            EXPECT_EQ(G.Columns[1].y[2 + i], SlotY(1) + 18 * (i + 1));
            EXPECT_EQ(G.Columns[1].drawMode[2 + i], DrawNormal);
            EXPECT_EQ(G.Columns[0].drawMode[i], DrawErase);
        }
        EXPECT_NE(G.ColumnChanged[0], 0);
        EXPECT_NE(G.ColumnChanged[1], 0);
    }
}

TEST_F(MovesTest, RunMovesTopCardFirstAndOnlyOntoTheOtherColour)
{
    const int red8 = Card(8, Hearts), black7 = Card(7, Spades), red6 = Card(6, Diamonds);
    LayColumn(0, {Card(12, Clubs), red8, black7, red6});
    LayColumn(1, {Card(2, Hearts), Card(9, Spades)});
    LayColumn(2, {Card(9, Hearts)});
    FillEmptyColumnsExcept({});
    SelectColumn(0);

    // The red 9 takes nothing, whatever count is claimed.
    ASSERT_EQ(MeasureTransfer(2, 0), 0);
    const TableSnapshot before = TableSnapshot::Take();
    for (int claimed : {0, 1, 3})
        EXPECT_EQ(MoveToColumn(2, claimed).result, MoveResult::NotAllowed) << claimed;
    // A count other than the measured one is not a move either.
    EXPECT_EQ(MoveToColumn(1, 2).result, MoveResult::NotAllowed);
    EXPECT_TRUE(TableSnapshot::Take() == before);

    ASSERT_EQ(MeasureTransfer(1, 1), 3);
    const MoveOutcome out = MoveToColumn(1, 3);
    ASSERT_EQ(out.result, MoveResult::Moved);
    EXPECT_EQ(out.statusText, "Deck -> Column:  3 cards");
    EXPECT_EQ(G.Columns[1].card[2], red8);
    EXPECT_EQ(G.Columns[1].card[3], black7);
    EXPECT_EQ(G.Columns[1].card[4], red6);
    EXPECT_EQ(LastSlot(1), 4);
    EXPECT_EQ(LastSlot(0), 0);
    EXPECT_EQ(G.Columns[0].card[0], Card(12, Clubs));
}

TEST_F(MovesTest, FullColumnLimits)
{
    struct Case {
        const char* name;
        bool fromRoom;
        int deck;
        int targetLastSlot;
        MoveResult result;
    };
    const Case cases[] = {
        {"column card to slot 17", false, 1, 16, MoveResult::Moved},
        {"column card past slot 17", false, 1, 17, MoveResult::RefusedCapacity},
        {"room card to slot 17", true, 1, 16, MoveResult::Moved},
        {"room card past slot 17", true, 1, 17, MoveResult::NotAllowed},
        {"two cards to slots 16 and 17", false, 2, 15, MoveResult::Moved},
        {"two cards past slot 17", false, 2, 16, MoveResult::RefusedCapacity},
    };
    const int red8 = Card(8, Hearts), black7 = Card(7, Spades);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        LayColumnEndingWith(1, c.targetLastSlot + 1, Card(9, Spades));
        if (c.fromRoom) {
            PutInRoom(2, red8);
            LayColumn(0, {Card(2, Clubs)});
        } else if (c.deck == 1) {
            LayColumn(0, {Card(2, Clubs), red8});
        } else {
            LayColumn(0, {Card(2, Clubs), red8, black7});
        }
        FillEmptyColumnsExcept({});
        if (c.fromRoom)
            SelectRoom(2);
        else
            SelectColumn(0);
        const int n = MeasureTransfer(1, c.targetLastSlot);
        ASSERT_EQ(n, c.deck);
        const TableSnapshot before = TableSnapshot::Take();
        const MoveOutcome out = MoveToColumn(1, n);
        EXPECT_EQ(out.result, c.result);
        if (c.result == MoveResult::Moved) {
            EXPECT_EQ(LastSlot(1), c.targetLastSlot + c.deck);
            EXPECT_LE(LastSlot(1), 17);
            EXPECT_EQ(G.Columns[1].y[LastSlot(1)], SlotY(LastSlot(1)));
        } else if (c.result == MoveResult::RefusedCapacity) {
            EXPECT_EQ(out.capacity, 4 + 0 + 1);
        } else {
            EXPECT_TRUE(TableSnapshot::Take() == before);
        }
        if (c.fromRoom && c.result == MoveResult::Moved) {
            EXPECT_EQ(out.statusText, "Room -> Column:  8 of Hearts");
            EXPECT_EQ(G.Rooms[2].occupied, 0);
            EXPECT_EQ(G.Rooms[2].drawMode, DrawErase);
        }
    }
}

TEST_F(MovesTest, FreeRoomTakesAnyCardButAnAce)
{
    // Room to free Room: no automatic transfer follows.
    PutInRoom(0, Card(12, Hearts));
    SelectRoom(0);
    MoveOutcome out = MoveToFreeRoom(3);
    ASSERT_EQ(out.result, MoveResult::Moved);
    EXPECT_EQ(out.statusPanel, 1);
    EXPECT_EQ(out.statusText, "Room -> free Room:  Queen of Hearts");
    EXPECT_FALSE(out.requestsAutoTransfer);
    EXPECT_TRUE(G.AutoTransferHeld);
    EXPECT_EQ(G.Rooms[0].occupied, 0);
    EXPECT_EQ(G.Rooms[0].drawMode, DrawErase);
    EXPECT_EQ(G.Rooms[3].occupied, 1);
    EXPECT_EQ(G.Rooms[3].card, Card(12, Hearts));
    EXPECT_EQ(G.Rooms[3].drawMode, DrawNormal);
    EXPECT_EQ(G.Rooms[3].x, 225); // the Room keeps its own place
    EXPECT_EQ(G.Rooms[3].y, 9);

    // Column to free Room.
    LayColumn(4, {Card(13, Clubs), Card(10, Spades)});
    SelectColumn(4);
    out = MoveToFreeRoom(0);
    ASSERT_EQ(out.result, MoveResult::Moved);
    EXPECT_EQ(out.statusPanel, 1);
    EXPECT_EQ(out.statusText, "Deck -> free Room:  10 of Spades");
    EXPECT_TRUE(out.requestsAutoTransfer);
    EXPECT_FALSE(G.AutoTransferHeld);
    EXPECT_EQ(LastSlot(4), 0);
    EXPECT_EQ(G.Columns[4].drawMode[1], DrawErase);
    EXPECT_NE(G.ColumnChanged[4], 0);

    // An Ace, an occupied Room, a card that is not the exposed one: nothing.
    LayColumn(5, {Card(1, Diamonds)});
    PutInRoom(1, Card(1, Spades));
    LayColumn(6, {Card(4, Hearts), Card(9, Clubs)});
    const TableSnapshot before = TableSnapshot::Take();
    SelectColumn(5);
    EXPECT_EQ(MoveToFreeRoom(1).result, MoveResult::NotAllowed);
    G.Columns[5].drawMode[0] = DrawNormal;
    SelectRoom(1);
    EXPECT_EQ(MoveToFreeRoom(2).result, MoveResult::NotAllowed);
    G.Rooms[1].drawMode = DrawNormal;
    SelectColumn(6);
    G.Columns[6].drawMode[1] = DrawNormal;
    G.SelectedSlot = 0; // not the exposed card
    G.SelectedCard = Card(4, Hearts);
    EXPECT_EQ(MoveToFreeRoom(2).result, MoveResult::NotAllowed);
    SelectColumn(6);
    G.Columns[6].drawMode[1] = DrawNormal;
    EXPECT_EQ(MoveToFreeRoom(0).result, MoveResult::NotAllowed) << "Room 0 is occupied";
    EXPECT_EQ(MoveToFreeRoom(4).result, MoveResult::NotAllowed);
    EXPECT_EQ(MoveToFreeRoom(-1).result, MoveResult::NotAllowed);
    EXPECT_TRUE(TableSnapshot::Take() == before);
}

TEST_F(MovesTest, PileMovesFollowTheSuitOrder)
{
    const int order[4] = {3, 2, 1, 0};
    for (int i = 0; i < 4; ++i)
        G.PileSuit[i] = order[i];

    LayColumn(2, {Card(9, Hearts), Card(1, Clubs)});
    SelectColumn(2);
    TableSnapshot before = TableSnapshot::Take();
    EXPECT_EQ(MoveToPile(3).result, MoveResult::NotAllowed) << "Pile 3 is for Hearts";
    EXPECT_TRUE(TableSnapshot::Take() == before);
    MoveOutcome out = MoveToPile(0);
    ASSERT_EQ(out.result, MoveResult::Moved);
    EXPECT_EQ(out.statusPanel, 2);
    EXPECT_EQ(out.statusText, "Deck -> Pile:  Ace of Clubs");
    EXPECT_TRUE(out.requestsAutoTransfer);
    EXPECT_EQ(G.Piles[0].occupied, 1);
    EXPECT_EQ(G.Piles[0].card, Card(1, Clubs));
    EXPECT_EQ(G.Piles[0].x, 376);
    EXPECT_EQ(G.OnPile[0][Clubs], 1);
    EXPECT_EQ(G.CardsLeft, 51);
    EXPECT_EQ(LastSlot(2), 0);

    G.AutoTransferHeld = true;
    BuildPile(3, 1);
    PutInRoom(1, Card(2, Hearts));
    SelectRoom(1);
    out = MoveToPile(3);
    ASSERT_EQ(out.result, MoveResult::Moved);
    EXPECT_EQ(out.statusText, "Room -> Pile: 2 of Hearts");
    EXPECT_TRUE(out.requestsAutoTransfer);
    EXPECT_FALSE(G.AutoTransferHeld);
    EXPECT_EQ(G.Rooms[1].occupied, 0);
    EXPECT_EQ(G.Piles[3].card, Card(2, Hearts));
    EXPECT_EQ(G.OnPile[1][Hearts], 1);
    EXPECT_EQ(G.CardsLeft, 49);
}

class EmptyColumnMoves : public TableTest {
protected:
    // Column 0 holds a 2 of Hearts above a Deck of `deck` cards; Column 2 is
    // the only empty one; `occupiedRooms` Rooms are taken.
    void Lay(int deck, int occupiedRooms)
    {
        std::vector<int> cards{Card(2, Hearts)};
        for (int card : DeckUnderBlackKing(deck))
            cards.push_back(card);
        LayColumn(0, cards);
        LayColumn(2, {});
        FillEmptyColumnsExcept({2});
        FillRooms(occupiedRooms);
        SelectColumn(0);
    }
};

TEST_F(EmptyColumnMoves, DeckIsCutToFreePlacesAndAsked)
{
    struct Case {
        int deck, occupiedRooms, planned;
        bool asked;
    };
    const Case cases[] = {{6, 2, 3, true}, {4, 4, 1, false}, {1, 0, 1, false}, {3, 0, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "deck " << c.deck << ", rooms taken " << c.occupiedRooms);
        SetUp();
        Lay(c.deck, c.occupiedRooms);
        ASSERT_EQ(MeasureTransfer(2, EmptyColumnSlot), c.deck);
        const EmptyColumnPlan plan = PlanEmptyColumnMove(2);
        EXPECT_EQ(plan.n, c.planned);
        EXPECT_EQ(plan.askMoreThanOne, c.asked);
    }
}

TEST_F(EmptyColumnMoves, AnswerDecidesHowManyGo)
{
    const std::vector<int> deck = DeckUnderBlackKing(6);
    for (int told : {3, 1}) {
        SCOPED_TRACE(told);
        SetUp();
        Lay(6, 2);
        // A Column emptied during play keeps the place of its slot 0.
        G.Columns[2].x[0] = 175;
        G.Columns[2].y[0] = 112;
        const TableSnapshot before = TableSnapshot::Take();
        EXPECT_EQ(MoveToEmptyColumn(2, 4).result, MoveResult::NotAllowed) << "more than planned";
        EXPECT_EQ(MoveToEmptyColumn(2, 0).result, MoveResult::NotAllowed);
        EXPECT_TRUE(TableSnapshot::Take() == before);

        const MoveOutcome out = MoveToEmptyColumn(2, told);
        ASSERT_EQ(out.result, MoveResult::Moved);
        EXPECT_EQ(out.statusPanel, 2);
        EXPECT_EQ(out.statusText, told == 1 ? "Deck -> Column:  " + std::string(RankName[CardRank(deck[5])]) +
                                                  " of " + SuitName[CardSuit(deck[5])]
                                            : "Deck -> empty Column:  3 cards");
        EXPECT_FALSE(out.requestsAutoTransfer);
        EXPECT_TRUE(G.AutoTransferHeld);
        EXPECT_EQ(LastSlot(2), told - 1);
        EXPECT_EQ(LastSlot(0), 6 - told);
        for (int i = 0; i < told; ++i) {
            EXPECT_EQ(G.Columns[2].card[i], deck[6 - told + i]);
            EXPECT_EQ(G.Columns[2].x[i], 175);
            EXPECT_EQ(G.Columns[2].y[i], 112 + 18 * i);
        }
        EXPECT_NE(G.ColumnChanged[0], 0);
        EXPECT_NE(G.ColumnChanged[2], 0);
    }
}

TEST_F(EmptyColumnMoves, RoomCardAndNeverDealtColumn)
{
    ClearTable(); // every Column field 0: no stored slot-0 place anywhere
    PutInRoom(1, Card(11, Diamonds));
    SelectRoom(1);
    const EmptyColumnPlan plan = PlanEmptyColumnMove(5);
    EXPECT_EQ(plan.n, 1);
    EXPECT_FALSE(plan.askMoreThanOne);
    const MoveOutcome out = MoveToEmptyColumn(5, 1);
    ASSERT_EQ(out.result, MoveResult::Moved);
    EXPECT_EQ(out.statusText, "Room -> Column:  Jack of Diamonds");
    EXPECT_FALSE(out.requestsAutoTransfer);
    EXPECT_EQ(G.Columns[5].x[0], 7 + 84 * 5);
    EXPECT_EQ(G.Columns[5].y[0], 112);
    EXPECT_EQ(G.Rooms[1].occupied, 0);
    EXPECT_EQ(G.Rooms[1].drawMode, DrawErase);

    // An occupied Column is not an empty one.
    PutInRoom(0, Card(3, Spades));
    SelectRoom(0);
    EXPECT_EQ(PlanEmptyColumnMove(5).n, 0);
    EXPECT_EQ(MoveToEmptyColumn(5, 1).result, MoveResult::NotAllowed);
}

} // namespace
