// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/core/moves.h"
#include "game2/core/rules.h"
#include "tests/core/table_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game2;
using namespace game2::testing;

namespace {

// These tests exercise the game2 move rules through free functions on a Table. JudgeDrop gives a
// DropVerdict: whether the held cards may go to a target and how many. CarryOutDrop performs the
// drop and reports a MoveOutcome. SelectCard and Deselect pick the exposed card up and put it
// back, and TakeUndoCopy and RestoreUndoCopy keep and bring back one saved table. Each test builds
// a Table with TableBuilder, selects a card, judges, then carries out the judged count. It checks
// the result with SameTable or SameCards, and a silent refusal must leave the table unchanged.
// Small is a default CardLayout that supplies the places where moved cards are expected to land.
const CardLayout Small;

// Shorthands for the four kinds of drop target; the int is the index of the Column, Room or Pile.
constexpr DropTarget OntoColumn(int k) { return {TargetKind::Column, k}; }
constexpr DropTarget IntoEmptyColumn(int k) { return {TargetKind::EmptyColumn, k}; }
constexpr DropTarget OntoRoom(int r) { return {TargetKind::FreeRoom, r}; }
constexpr DropTarget OntoPile(int p) { return {TargetKind::Pile, p}; }

// A Deck of `length` cards of alternating colour, from the red Queen down,
// that fits on a black King.
std::vector<int> DeckUnderBlackKing(int length)
{
    // Even positions get Hearts and odd ones Clubs, counting down from rank 12: a length of 3
    // gives Queen of Hearts, Jack of Clubs, 10 of Hearts, so the first card fits on a black King.
    std::vector<int> deck;
    for (int i = 0; i < length; ++i)
        deck.push_back(Card(12 - i, i % 2 == 0 ? Hearts : Clubs));
    return deck;
}

// The held card is dropped where it cannot go: the verdict is a silent No,
// the drop is not made and nothing on the table changes; the card stays
// selected.
void ExpectSilentRefusal(Table& t, DropTarget target, int cards)
{
    // The copy is taken before judging, so SameTable can show that neither the judge nor the
    // refused drop touched anything, the selection included.
    const Table held = t;
    EXPECT_EQ(JudgeDrop(t, target).fit, DropFit::No);
    // The count passed in does not matter to the check: any claimed count for a No target must
    // come back NotAllowed.
    EXPECT_EQ(CarryOutDrop(t, Small, target, cards).result, MoveResult::NotAllowed);
    EXPECT_TRUE(SameTable(t, held));
}

TEST(Moves, DeckOntoColumnIsLimitedByCapacity)
{
    // One row per capacity case. occupiedRooms fills that many of the four Rooms, deck is the run
    // length, moved says whether the drop goes through, and capacityShown is the limit reported on
    // refusal (0 when moved).
    struct Case {
        int occupiedRooms;
        int emptyColumns; // besides origin and target
        int deck;
        bool moved;
        int capacityShown;
    };
    // The rows agree with a capacity of free Rooms plus other empty Columns plus one. Four free
    // Rooms and no empty Column give 4+0+1=5, so 5 moves and 6 is refused. No free Room and one
    // empty Column give 0+1+1=2. No free Room and none empty give 1.
    const Case cases[] = {
        {0, 0, 5, true, 0},  {0, 0, 6, false, 5}, {4, 1, 2, true, 0},
        {4, 1, 3, false, 2}, {4, 0, 1, true, 0},  {4, 0, 2, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.occupiedRooms << " rooms taken, " << c.emptyColumns << " empty, deck " << c.deck);
        const std::vector<int> deck = DeckUnderBlackKing(c.deck);
        TableBuilder b;
        // Column 1 ends in the King of Spades, so the Queen-first deck from Column 0 fits on it by
        // colour and rank; only the capacity decides.
        b.Column(0, deck).Column(1, {Card(5, Diamonds), Card(13, Spades)}).FillRooms(c.occupiedRooms).SelectColumn(0);
        // Columns 2 up to 1+emptyColumns are left empty and the rest each get a King of Hearts;
        // with emptyColumns 1, Column 2 stays empty and Column 3 onwards are filled.
        for (int k = 2 + c.emptyColumns; k < ColumnCount; ++k)
            b.Column(k, {Card(13, Hearts)});
        Table t = b.Build();
        const DropVerdict v = JudgeDrop(t, OntoColumn(1));
        // The judge counts the whole run even when it then refuses it for capacity.
        ASSERT_EQ(v.cards, c.deck);

        const Table before = t;
        const MoveOutcome out = CarryOutDrop(t, Small, OntoColumn(1), v.cards);
        if (!c.moved) {
            EXPECT_EQ(v.fit, DropFit::RefusedCapacity);
            EXPECT_EQ(v.capacity, c.capacityShown);
            EXPECT_EQ(out.result, MoveResult::RefusedCapacity);
            EXPECT_EQ(out.capacity, c.capacityShown);
            EXPECT_TRUE(out.statusText.empty());
            // Only the selected card's look changes: it is drawn unselected again.
            Table expected = before;
            // Column 0 holds only the deck, so its last slot is deck-1, the held card, which is
            // drawn Normal again after the capacity refusal.
            expected.Columns[0].drawMode[c.deck - 1] = DrawMode::Normal;
            expected.ColumnChanged[0] = true;
            EXPECT_TRUE(SameTable(t, expected));
            continue;
        }
        EXPECT_EQ(v.fit, DropFit::Fits);
        ASSERT_EQ(out.result, MoveResult::Moved);
        // A single card is reported as DeckToColumn with its name (the Queen of Hearts here);
        // several cards are reported as DeckCardsToColumn with their count.
        EXPECT_EQ(out.kind, c.deck == 1 ? MoveKind::DeckToColumn : MoveKind::DeckCardsToColumn);
        EXPECT_EQ(out.statusText,
                  c.deck == 1 ? std::string("Deck -> Column:  Queen of Hearts")
                              : "Deck -> Column:  " + std::to_string(c.deck) + " cards");
        // A move onto an occupied Column asks for the automatic transfer and ends the hold on it.
        EXPECT_TRUE(out.requestsAutoTransfer);
        EXPECT_FALSE(t.AutoTransferHeld);
        // A LastSlot of -1 marks Column 0 as emptied, since the deck was all it held.
        EXPECT_EQ(LastSlot(t, 0), -1);
        // Column 1 held two cards in slots 0 and 1, so a deck of n lands in slots 2 to 1+n; with
        // n=5 the last slot is 6.
        EXPECT_EQ(LastSlot(t, 1), 1 + c.deck);
        for (int i = 0; i < c.deck; ++i) {
            EXPECT_EQ(t.Columns[1].card[2 + i], deck[i]);
            EXPECT_EQ(t.Columns[1].x[2 + i], Small.ColumnX(1));
            // Each moved card sits 18 below the one before, counted from the y of Column 1's slot
            // 1: slot 2 at SlotY(1)+18, slot 3 at SlotY(1)+36.
            EXPECT_EQ(t.Columns[1].y[2 + i], Small.SlotY(1) + 18 * (i + 1));
            EXPECT_EQ(t.Columns[1].drawMode[2 + i], DrawMode::Normal);
            // The origin slots are marked for erasing rather than being left in their old look.
            EXPECT_EQ(t.Columns[0].drawMode[i], DrawMode::Erase);
        }
        EXPECT_TRUE(t.ColumnChanged[0]);
        EXPECT_TRUE(t.ColumnChanged[1]);
    }
}

TEST(Moves, RunMovesTopCardFirstAndOnlyOntoTheOtherColour)
{
    const int red8 = Card(8, Hearts), black7 = Card(7, Spades), red6 = Card(6, Diamonds);
    // Column 0's top card, the Queen of Clubs, does not continue the run below it, so only the 8,
    // 7 and 6 form the movable run.
    Table t = TableBuilder()
                  .Column(0, {Card(12, Clubs), red8, black7, red6})
                  .Column(1, {Card(2, Hearts), Card(9, Spades)})
                  .Column(2, {Card(9, Hearts)})
                  .FillColumnsExcept({})
                  .SelectColumn(0)
                  .Build();

    // The red 9 takes nothing, whatever count is claimed.
    const DropVerdict red9 = JudgeDrop(t, OntoColumn(2));
    EXPECT_EQ(red9.fit, DropFit::No);
    EXPECT_EQ(red9.cards, 0);
    // Claimed counts of 0, 1 and 3 are each refused, since the verdict for the red 9 is No
    // whatever the caller passes.
    for (int claimed : {0, 1, 3}) {
        SCOPED_TRACE(claimed);
        ExpectSilentRefusal(t, OntoColumn(2), claimed);
    }
    // A count other than the judged one is not a move either.
    const Table held = t;
    // The drop onto the black 9 is allowed for 3 cards, so passing 2 is refused and leaves the
    // table unchanged.
    EXPECT_EQ(CarryOutDrop(t, Small, OntoColumn(1), 2).result, MoveResult::NotAllowed);
    EXPECT_TRUE(SameTable(t, held));

    const DropVerdict v = JudgeDrop(t, OntoColumn(1));
    ASSERT_EQ(v.fit, DropFit::Fits);
    ASSERT_EQ(v.cards, 3);
    const MoveOutcome out = CarryOutDrop(t, Small, OntoColumn(1), 3);
    ASSERT_EQ(out.result, MoveResult::Moved);
    EXPECT_EQ(out.kind, MoveKind::DeckCardsToColumn);
    EXPECT_EQ(out.statusText, "Deck -> Column:  3 cards");
    // The run keeps its order: the 8 that was highest in Column 0 lands in slot 2, right on the 9
    // of Spades.
    EXPECT_EQ(t.Columns[1].card[2], red8);
    EXPECT_EQ(t.Columns[1].card[3], black7);
    EXPECT_EQ(t.Columns[1].card[4], red6);
    EXPECT_EQ(LastSlot(t, 1), 4);
    // Only the Queen of Clubs remains in Column 0, in slot 0.
    EXPECT_EQ(LastSlot(t, 0), 0);
    EXPECT_EQ(t.Columns[0].card[0], Card(12, Clubs));
}

TEST(Moves, FullColumnLimits)
{
    // One row per slot-limit case: fromRoom picks a Room card instead of a Column card, deck is
    // how many cards move, and targetLastSlot is the last used slot of Column 1 before the drop.
    struct Case {
        const char* name;
        bool fromRoom;
        int deck;
        int targetLastSlot;
        DropFit fit;
        MoveResult result;
    };
    // Slot 17 is the highest a card may reach. A Column run that would pass it is refused for
    // capacity, and a Room card in the same place gets a silent No instead.
    const Case cases[] = {
        {"column card to slot 17", false, 1, 16, DropFit::Fits, MoveResult::Moved},
        {"column card past slot 17", false, 1, 17, DropFit::RefusedCapacity, MoveResult::RefusedCapacity},
        {"room card to slot 17", true, 1, 16, DropFit::Fits, MoveResult::Moved},
        {"room card past slot 17", true, 1, 17, DropFit::No, MoveResult::NotAllowed},
        {"two cards to slots 16 and 17", false, 2, 15, DropFit::Fits, MoveResult::Moved},
        {"two cards past slot 17", false, 2, 16, DropFit::RefusedCapacity, MoveResult::RefusedCapacity},
    };
    const int red8 = Card(8, Hearts), black7 = Card(7, Spades);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableBuilder b;
        // ColumnEndingWith gets targetLastSlot+1 cards, so the 9 of Spades ends in slot
        // targetLastSlot.
        b.Column(1, ColumnEndingWith(c.targetLastSlot + 1, Card(9, Spades))).FillColumnsExcept({});
        if (c.fromRoom)
            b.Room(2, red8).Column(0, {Card(2, Clubs)}).SelectRoom(2);
        else if (c.deck == 1)
            b.Column(0, {Card(2, Clubs), red8}).SelectColumn(0);
        else
            b.Column(0, {Card(2, Clubs), red8, black7}).SelectColumn(0);
        Table t = b.Build();
        // MeasureTransfer from Column 1's last slot finds the run as long as the deck before any
        // limit is applied.
        ASSERT_EQ(MeasureTransfer(t, 1, c.targetLastSlot), c.deck);

        const DropVerdict v = JudgeDrop(t, OntoColumn(1));
        EXPECT_EQ(v.fit, c.fit);
        // Both refusals here come from the slots alone, so overCapacity stays false even when the
        // verdict is RefusedCapacity.
        EXPECT_FALSE(v.overCapacity) << "the slots, not the count, are the limit";
        const Table before = t;
        const MoveOutcome out = CarryOutDrop(t, Small, OntoColumn(1), c.deck);
        EXPECT_EQ(out.result, c.result);
        if (c.result == MoveResult::Moved) {
            EXPECT_EQ(LastSlot(t, 1), c.targetLastSlot + c.deck);
            EXPECT_LE(LastSlot(t, 1), 17);
            // The new last card is placed at the slot's own SlotY.
            EXPECT_EQ(t.Columns[1].y[LastSlot(t, 1)], Small.SlotY(LastSlot(t, 1)));
        } else if (c.result == MoveResult::RefusedCapacity) {
            // No Room is filled and every Column is occupied, so the reported capacity is four
            // free Rooms, no empty Column, plus one.
            EXPECT_EQ(v.capacity, 4 + 0 + 1);
            EXPECT_EQ(out.capacity, 4 + 0 + 1);
        } else {
            EXPECT_TRUE(SameTable(t, before));
        }
        // Only the Room rows check the Room side: the Room is emptied and marked for erasing.
        if (c.fromRoom && c.result == MoveResult::Moved) {
            EXPECT_EQ(out.kind, MoveKind::RoomToColumn);
            EXPECT_EQ(out.statusText, "Room -> Column:  8 of Hearts");
            EXPECT_EQ(t.Rooms[2].occupied, 0);
            EXPECT_EQ(t.Rooms[2].drawMode, DrawMode::Erase);
        }
    }
}

TEST(Moves, FreeRoomTakesAnyCardButAnAce)
{
    Table t = TableBuilder()
                  .Room(0, Card(12, Hearts))
                  .Room(1, Card(1, Spades))
                  .Column(4, {Card(13, Clubs), Card(10, Spades)})
                  .Column(5, {Card(1, Diamonds)})
                  .Column(6, {Card(4, Hearts), Card(9, Clubs)})
                  .SelectRoom(0)
                  .Build();

    // Room to free Room: no automatic transfer follows.
    MoveOutcome out = CarryOutDrop(t, Small, OntoRoom(3), 1);
    // A Room card may go to any free Room.
    ASSERT_EQ(out.result, MoveResult::Moved);
    EXPECT_EQ(out.kind, MoveKind::RoomToFreeRoom);
    EXPECT_EQ(out.statusText, "Room -> free Room:  Queen of Hearts");
    EXPECT_FALSE(out.requestsAutoTransfer);
    // This move does not ask for the automatic transfer, and by the AutoTransferHold test such a
    // move leaves the hold as it was, so the built table starts held.
    EXPECT_TRUE(t.AutoTransferHeld);
    EXPECT_EQ(t.Rooms[0].occupied, 0);
    EXPECT_EQ(t.Rooms[0].drawMode, DrawMode::Erase);
    EXPECT_EQ(t.Rooms[3].occupied, 1);
    EXPECT_EQ(t.Rooms[3].card, Card(12, Hearts));
    EXPECT_EQ(t.Rooms[3].drawMode, DrawMode::Normal);
    EXPECT_EQ(t.Rooms[3].x, 225); // the Room keeps its own place
    EXPECT_EQ(t.Rooms[3].y, 9);
    Deselect(t);

    // Column to free Room.
    ASSERT_TRUE(SelectCard(t, Selection::Column, 4));
    out = CarryOutDrop(t, Small, OntoRoom(0), 1);
    ASSERT_EQ(out.result, MoveResult::Moved);
    EXPECT_EQ(out.kind, MoveKind::DeckToFreeRoom);
    EXPECT_EQ(out.statusText, "Deck -> free Room:  10 of Spades");
    // A Column card into a Room asks for the automatic transfer and lifts the hold the
    // Room-to-Room move left.
    EXPECT_TRUE(out.requestsAutoTransfer);
    EXPECT_FALSE(t.AutoTransferHeld);
    EXPECT_EQ(LastSlot(t, 4), 0);
    EXPECT_EQ(t.Columns[4].drawMode[1], DrawMode::Erase);
    EXPECT_TRUE(t.ColumnChanged[4]);
    Deselect(t);

    // Rooms 0, 1 and 3 are taken now; Room 2 is free.
    {
        SCOPED_TRACE("an Ace from a Column");
        // An Ace is refused by a free Room whether it comes from a Column or from a Room.
        ASSERT_TRUE(SelectCard(t, Selection::Column, 5));
        ExpectSilentRefusal(t, OntoRoom(2), 1);
        Deselect(t);
    }
    {
        SCOPED_TRACE("an Ace from a Room");
        ASSERT_TRUE(SelectCard(t, Selection::Room, 1));
        ExpectSilentRefusal(t, OntoRoom(2), 1);
        Deselect(t);
    }
    {
        SCOPED_TRACE("occupied or missing Rooms");
        ASSERT_TRUE(SelectCard(t, Selection::Column, 6));
        // Room 0 is occupied, and indices 4 and -1 name no Room; all three are silent refusals.
        ExpectSilentRefusal(t, OntoRoom(0), 1);
        ExpectSilentRefusal(t, OntoRoom(4), 1);
        ExpectSilentRefusal(t, OntoRoom(-1), 1);
    }
    {
        SCOPED_TRACE("a selection that no longer names the exposed card");
        // The selection is edited by hand so that it no longer matches the exposed card: first a
        // card that is in Column 6 but not exposed, then the exposed card with the wrong slot.
        // Each mismatch alone makes the drop a No.
        t.SelectedSlot = 0;
        t.SelectedCard = Card(4, Hearts);
        ExpectSilentRefusal(t, OntoRoom(2), 1);
        t.SelectedCard = Card(9, Clubs); // the right card in the wrong slot
        ExpectSilentRefusal(t, OntoRoom(2), 1);
    }
}

TEST(Moves, PileMovesFollowTheSuitOrder)
{
    Table t = TableBuilder()
                  .PileSuits({3, 2, 1, 0})
                  .Column(2, {Card(9, Hearts), Card(1, Clubs)})
                  .Room(1, Card(2, Hearts))
                  .SelectColumn(2)
                  .Build();
    {
        SCOPED_TRACE("Pile 3 is for Hearts");
        // The Ace of Clubs is the held card, so the Hearts Pile refuses it.
        ExpectSilentRefusal(t, OntoPile(3), 1);
    }
    EXPECT_EQ(JudgeDrop(t, OntoPile(0)).fit, DropFit::Fits);
    MoveOutcome out = CarryOutDrop(t, Small, OntoPile(0), 1);
    ASSERT_EQ(out.result, MoveResult::Moved);
    EXPECT_EQ(out.kind, MoveKind::DeckToPile);
    EXPECT_EQ(out.statusText, "Deck -> Pile:  Ace of Clubs");
    EXPECT_TRUE(out.requestsAutoTransfer);
    EXPECT_EQ(t.Piles[0].occupied, 1);
    EXPECT_EQ(t.Piles[0].card, Card(1, Clubs));
    EXPECT_EQ(t.Piles[0].x, 376);
    // OnPile is indexed by rank, then suit, and the Ace is at rank index 0.
    EXPECT_EQ(t.OnPile[0][Clubs], 1);
    EXPECT_EQ(t.CardsLeft, 51);
    EXPECT_EQ(LastSlot(t, 2), 0);
    Deselect(t);

    // The hold is set by hand so that the Room-to-Pile move below can be seen to lift it.
    t.AutoTransferHeld = true;
    // Pile 3 is laid up to its first card so that the 2 of Hearts in Room 1 is the next card it
    // takes.
    layout::BuildPile(t, 3, 1);
    ASSERT_TRUE(SelectCard(t, Selection::Room, 1));
    out = CarryOutDrop(t, Small, OntoPile(3), 1);
    ASSERT_EQ(out.result, MoveResult::Moved);
    EXPECT_EQ(out.kind, MoveKind::RoomToPile);
    // This status text has one space after the colon where the other kinds use two.
    EXPECT_EQ(out.statusText, "Room -> Pile: 2 of Hearts");
    EXPECT_TRUE(out.requestsAutoTransfer);
    EXPECT_FALSE(t.AutoTransferHeld);
    EXPECT_EQ(t.Rooms[1].occupied, 0);
    EXPECT_EQ(t.Piles[3].card, Card(2, Hearts));
    EXPECT_EQ(t.OnPile[1][Hearts], 1);
    // The count falls from 51 to 49 across the BuildPile call and this move.
    EXPECT_EQ(t.CardsLeft, 49);
}

// Column 0 holds a 2 of Hearts above a Deck of `deck` cards; Column 2 is
// the only empty one; `occupiedRooms` Rooms are taken; the Deck's last
// card is held.
TableBuilder DeckBesideEmptyColumn(int deck, int occupiedRooms)
{
    // The 2 of Hearts sits in slot 0, so the deck occupies slots 1 to deck, and its last card is
    // the one selected.
    std::vector<int> cards{Card(2, Hearts)};
    for (int card : DeckUnderBlackKing(deck))
        cards.push_back(card);
    TableBuilder b;
    // The builder is returned unbuilt so that callers can add more, as the verdict table does with
    // FillColumnsExcept({2, 3}).
    b.Column(0, cards).Column(2, {}).FillColumnsExcept({2}).FillRooms(occupiedRooms).SelectColumn(0);
    return b;
}

TEST(EmptyColumnMoves, DeckIsCutToFreePlacesAndAsked)
{
    struct Case {
        // planned is the count the judge should offer for the empty Column, and asked whether the
        // player is to be asked about moving more than one.
        int deck, occupiedRooms, planned;
        bool asked;
    };
    // The planned counts agree with free Rooms plus other empty Columns plus one, capped at the
    // deck. Two free Rooms give 2+0+1=3 of 6, no free Room gives 1 of 4, and four free Rooms give
    // 5, capped to 3. In these rows the question is asked exactly when more than one card is
    // planned.
    const Case cases[] = {{6, 2, 3, true}, {4, 4, 1, false}, {1, 0, 1, false}, {3, 0, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "deck " << c.deck << ", rooms taken " << c.occupiedRooms);
        const Table t = DeckBesideEmptyColumn(c.deck, c.occupiedRooms).Build();
        // Measuring into EmptyColumnSlot finds the whole deck; the cut to the planned count
        // happens only in the judge.
        ASSERT_EQ(MeasureTransfer(t, 2, EmptyColumnSlot), c.deck);
        const DropVerdict v = JudgeDrop(t, IntoEmptyColumn(2));
        EXPECT_EQ(v.fit, DropFit::Fits);
        EXPECT_EQ(v.cards, c.planned);
        EXPECT_EQ(v.askMoreThanOne, c.asked);
        EXPECT_FALSE(v.overCapacity);
    }
}

TEST(EmptyColumnMoves, AnswerDecidesHowManyGo)
{
    const std::vector<int> deck = DeckUnderBlackKing(6);
    // The judge offers 3 cards (two free Rooms), and the answer is either all 3 or a single card.
    for (int told : {3, 1}) {
        SCOPED_TRACE(told);
        Table t = DeckBesideEmptyColumn(6, 2).Build();
        // A Column emptied during play keeps the place of its slot 0.
        t.Columns[2].x[0] = 175;
        t.Columns[2].y[0] = 112;
        const Table before = t;
        // Any count above the judged 3, or a count of zero, is refused and leaves the table as it
        // was.
        EXPECT_EQ(CarryOutDrop(t, Small, IntoEmptyColumn(2), 4).result, MoveResult::NotAllowed) << "more than judged";
        EXPECT_EQ(CarryOutDrop(t, Small, IntoEmptyColumn(2), 0).result, MoveResult::NotAllowed);
        EXPECT_TRUE(SameTable(t, before));

        const MoveOutcome out = CarryOutDrop(t, Small, IntoEmptyColumn(2), told);
        ASSERT_EQ(out.result, MoveResult::Moved);
        EXPECT_EQ(out.kind, told == 1 ? MoveKind::DeckToEmptyColumn : MoveKind::DeckCardsToEmptyColumn);
        // A single card into an empty Column reads "Deck -> Column" with the card's name; several
        // cards read "Deck -> empty Column" with the count.
        EXPECT_EQ(out.statusText,
                  told == 1 ? "Deck -> Column:  " + std::string(RankName[CardRank(deck[5])]) + " of " +
                          SuitName[CardSuit(deck[5])]
                            : "Deck -> empty Column:  3 cards");
        // A move into an empty Column does not ask for the automatic transfer, so the hold the
        // built table starts with stays.
        EXPECT_FALSE(out.requestsAutoTransfer);
        EXPECT_TRUE(t.AutoTransferHeld);
        EXPECT_EQ(LastSlot(t, 2), told - 1);
        // Column 0 had seven cards in slots 0 to 6, and the told cards go from its end: with 3
        // moved its last slot is 3.
        EXPECT_EQ(LastSlot(t, 0), 6 - told);
        for (int i = 0; i < told; ++i) {
            // The cards taken are the last told of the deck, in their order: with told 1 only
            // deck[5], the bottom card, moves.
            EXPECT_EQ(t.Columns[2].card[i], deck[6 - told + i]);
            // Each card takes the stored slot-0 place, 175 and 112, and steps down by 18 per card.
            EXPECT_EQ(t.Columns[2].x[i], 175);
            EXPECT_EQ(t.Columns[2].y[i], 112 + 18 * i);
        }
        EXPECT_TRUE(t.ColumnChanged[0]);
        EXPECT_TRUE(t.ColumnChanged[2]);
    }
}

TEST(EmptyColumnMoves, RoomCardAndNeverDealtColumn)
{
    CardLayout large;
    large.CardWidth = 142;
    large.CardHeight = 192;
    struct Case {
        const char* name;
        CardLayout layout;
        int x, y;
    };
    // The expected place of Column 5's slot 0 depends only on the layout's card size: the x step
    // per Column and the y both grow with the large cards.
    const Case cases[] = {{"small cards", Small, 7 + 84 * 5, 112}, {"large cards", large, 7 + 154 * 5, 208}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No Column was ever laid: no stored slot-0 place anywhere.
        Table t = TableBuilder(c.layout).Room(1, Card(11, Diamonds)).Room(0, Card(3, Spades)).SelectRoom(1).Build();
        const DropVerdict v = JudgeDrop(t, IntoEmptyColumn(5));
        EXPECT_EQ(v.fit, DropFit::Fits);
        EXPECT_EQ(v.cards, 1);
        EXPECT_FALSE(v.askMoreThanOne);
        const MoveOutcome out = CarryOutDrop(t, c.layout, IntoEmptyColumn(5), 1);
        ASSERT_EQ(out.result, MoveResult::Moved);
        EXPECT_EQ(out.kind, MoveKind::RoomToEmptyColumn);
        EXPECT_EQ(out.statusText, "Room -> Column:  Jack of Diamonds");
        EXPECT_FALSE(out.requestsAutoTransfer);
        EXPECT_EQ(t.Columns[5].x[0], c.x);
        EXPECT_EQ(t.Columns[5].y[0], c.y);
        EXPECT_EQ(t.Rooms[1].occupied, 0);
        EXPECT_EQ(t.Rooms[1].drawMode, DrawMode::Erase);
        Deselect(t);

        // An occupied Column is not an empty one.
        ASSERT_TRUE(SelectCard(t, Selection::Room, 0));
        // Column 5 now holds the Jack of Diamonds, so it no longer counts as an empty Column for
        // the 3 of Spades.
        ExpectSilentRefusal(t, IntoEmptyColumn(5), 1);
    }
}

// ---- what a drop would do ----

// The verdicts of the table below.
DropVerdict Fits(int cards, int measured, bool ask = false)
{
    // Only fit, cards, measured and askMoreThanOne are set; capacity and overCapacity keep the
    // DropVerdict defaults, which the table expects a fitting drop to have.
    DropVerdict v;
    v.fit = DropFit::Fits;
    v.cards = cards;
    v.measured = measured;
    v.askMoreThanOne = ask;
    return v;
}

DropVerdict Refused(int cards, int capacity, bool overCapacity)
{
    DropVerdict v;
    v.fit = DropFit::RefusedCapacity;
    // On a refusal the judged count and the measured run are the same number.
    v.cards = v.measured = cards;
    v.capacity = capacity;
    // overCapacity is true when the count exceeds the capacity and false when the slot-17 limit
    // caused the refusal.
    v.overCapacity = overCapacity;
    return v;
}

DropVerdict Silent(int measured = 0)
{
    // fit is left at its default, which these cases treat as the silent No; measured may still
    // record a run, as for a Room card that is past slot 17.
    DropVerdict v;
    v.measured = measured;
    return v;
}

TEST(DropVerdicts, EveryAnswerOfTheJudge)
{
    // The 5 of Diamonds sits under the King of Spades, which is the exposed card the decks from
    // Column 0 land on.
    const std::vector<int> onBlackKing{Card(5, Diamonds), Card(13, Spades)};
    const int red8 = Card(8, Hearts), black7 = Card(7, Spades), red6 = Card(6, Diamonds);
    // Each call gives a fresh builder with a deck of the given length held in Column 0, ready for
    // further filling per case.
    auto deckIn0 = [&](int length) {
        TableBuilder b;
        b.Column(0, DeckUnderBlackKing(length)).Column(1, onBlackKing).SelectColumn(0);
        return b;
    };
    struct Case {
        const char* name;
        TableBuilder table;
        DropTarget target;
        DropVerdict expected;
    };
    const Case cases[] = {
        // Onto an occupied Column: capacity and slots.
        {"5 cards, 4 free Rooms, no empty Column", deckIn0(5).FillColumnsExcept({}), OntoColumn(1), Fits(5, 5)},
        {"6 cards, 4 free Rooms, no empty Column", deckIn0(6).FillColumnsExcept({}), OntoColumn(1),
         Refused(6, 5, true)},
        {"2 cards, no free Room, one other empty Column", deckIn0(2).FillRooms(4).FillColumnsExcept({2}), OntoColumn(1),
         Fits(2, 2)},
        {"3 cards, no free Room, one other empty Column", deckIn0(3).FillRooms(4).FillColumnsExcept({2}), OntoColumn(1),
         Refused(3, 2, true)},
        {"one card is never measured against capacity", deckIn0(1).FillRooms(4).FillColumnsExcept({}), OntoColumn(1),
         Fits(1, 1)},
        {"2 cards with nowhere to put one aside", deckIn0(2).FillRooms(4).FillColumnsExcept({}), OntoColumn(1),
         Refused(2, 1, true)},
        {"one card to slot 17",
         TableBuilder()
             .Column(0, {Card(2, Clubs), red8})
             .Column(1, ColumnEndingWith(17, Card(9, Spades)))
             .FillColumnsExcept({})
             .SelectColumn(0),
         OntoColumn(1), Fits(1, 1)},
        {"one card past slot 17",
         TableBuilder()
             .Column(0, {Card(2, Clubs), red8})
             .Column(1, ColumnEndingWith(18, Card(9, Spades)))
             .FillColumnsExcept({})
             .SelectColumn(0),
         OntoColumn(1), Refused(1, 5, false)},
        {"two cards past slot 17",
         TableBuilder()
             .Column(0, {Card(2, Clubs), red8, black7})
             .Column(1, ColumnEndingWith(17, Card(9, Spades)))
             .FillColumnsExcept({})
             .SelectColumn(0),
         OntoColumn(1), Refused(2, 5, false)},
        {"Room card to slot 17",
         TableBuilder().Room(2, red8).Column(1, ColumnEndingWith(17, Card(9, Spades))).SelectRoom(2), OntoColumn(1),
         Fits(1, 1)},
        {"Room card past slot 17",
         TableBuilder().Room(2, red8).Column(1, ColumnEndingWith(18, Card(9, Spades))).SelectRoom(2), OntoColumn(1),
         Silent(1)},
        // Onto an occupied Column: the fit.
        {"red 6 under black 7 under red 8 onto a black 9",
         TableBuilder()
             .Column(0, {Card(12, Clubs), red8, black7, red6})
             .Column(1, {Card(2, Hearts), Card(9, Spades)})
             .SelectColumn(0),
         OntoColumn(1), Fits(3, 3)},
        {"the same run onto a red 9",
         TableBuilder().Column(0, {Card(12, Clubs), red8, black7, red6}).Column(1, {Card(9, Hearts)}).SelectColumn(0),
         OntoColumn(1), Silent()},
        {"black 5 onto black 6",
         TableBuilder().Column(0, {Card(5, Clubs)}).Column(1, {Card(6, Spades)}).SelectColumn(0), OntoColumn(1),
         Silent()},
        {"an empty Column as an occupied one", deckIn0(1).Column(2, {}), OntoColumn(2), Silent()},
        {"the held card's own Column", deckIn0(3), OntoColumn(0), Silent()},
        {"no such Column", deckIn0(1), OntoColumn(8), Silent()},
        // Into an empty Column: cut to free Rooms and empty Columns, then asked.
        {"6 cards, 2 free Rooms, the only empty Column", DeckBesideEmptyColumn(6, 2), IntoEmptyColumn(2),
         Fits(3, 6, true)},
        {"4 cards, no free Room, the only empty Column", DeckBesideEmptyColumn(4, 4), IntoEmptyColumn(2), Fits(1, 4)},
        {"3 cards, every Room free", DeckBesideEmptyColumn(3, 0), IntoEmptyColumn(2), Fits(3, 3, true)},
        {"6 cards, 1 free Room, two empty Columns", DeckBesideEmptyColumn(6, 3).FillColumnsExcept({2, 3}),
         IntoEmptyColumn(2), Fits(3, 6, true)},
        {"a lone card", DeckBesideEmptyColumn(1, 0), IntoEmptyColumn(2), Fits(1, 1)},
        {"a Room card", TableBuilder().Room(0, Card(11, Diamonds)).SelectRoom(0), IntoEmptyColumn(4), Fits(1, 1)},
        {"an occupied Column as an empty one", deckIn0(2), IntoEmptyColumn(1), Silent()},
        {"no such empty Column", deckIn0(2), IntoEmptyColumn(8), Silent()},
        // Free Rooms.
        {"a King from a Column", TableBuilder().Column(0, {Card(13, Hearts)}).SelectColumn(0), OntoRoom(0), Fits(1, 1)},
        {"a Room card to another Room", TableBuilder().Room(0, Card(12, Hearts)).SelectRoom(0), OntoRoom(3),
         Fits(1, 1)},
        {"an Ace", TableBuilder().Column(0, {Card(1, Diamonds)}).SelectColumn(0), OntoRoom(0), Silent()},
        {"an occupied Room", TableBuilder().Room(1, Card(12, Hearts)).Column(0, {Card(10, Spades)}).SelectColumn(0),
         OntoRoom(1), Silent()},
        {"no such Room", TableBuilder().Column(0, {Card(10, Spades)}).SelectColumn(0), OntoRoom(-1), Silent()},
        // Piles.
        {"the Ace of the Pile's suit", TableBuilder().Column(0, {Card(1, Hearts)}).SelectColumn(0), OntoPile(0),
         Fits(1, 1)},
        {"an Ace of another suit", TableBuilder().Column(0, {Card(1, Hearts)}).SelectColumn(0), OntoPile(2), Silent()},
        {"the next card from a Room", TableBuilder().Pile(0, 1).Room(0, Card(2, Hearts)).SelectRoom(0), OntoPile(0),
         Fits(1, 1)},
        {"no such Pile", TableBuilder().Column(0, {Card(1, Hearts)}).SelectColumn(0), OntoPile(4), Silent()},
        // Nothing held.
        {"nothing held", TableBuilder().Column(0, {Card(1, Hearts)}).Column(1, {Card(2, Spades)}), OntoPile(0),
         Silent()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t = c.table.Build();
        const DropVerdict v = JudgeDrop(t, c.target);
        EXPECT_EQ(v.fit, c.expected.fit);
        // A silent No moves nothing, whatever run the measuring found.
        if (c.expected.fit != DropFit::No) {
            EXPECT_EQ(v.cards, c.expected.cards);
        }
        EXPECT_EQ(v.measured, c.expected.measured);
        EXPECT_EQ(v.capacity, c.expected.capacity);
        EXPECT_EQ(v.overCapacity, c.expected.overCapacity);
        EXPECT_EQ(v.askMoreThanOne, c.expected.askMoreThanOne);

        // Carrying the drop out does what the verdict said.
        const Table held = t;
        // The drop is carried out with the judged count, so each verdict must match the outcome it
        // leads to.
        const MoveOutcome out = CarryOutDrop(t, Small, c.target, v.cards);
        switch (v.fit) {
        case DropFit::Fits: EXPECT_EQ(out.result, MoveResult::Moved); break;
        case DropFit::RefusedCapacity:
            EXPECT_EQ(out.result, MoveResult::RefusedCapacity);
            // A capacity refusal reports the same capacity in the outcome as in the verdict.
            EXPECT_EQ(out.capacity, v.capacity);
            break;
        case DropFit::No:
            EXPECT_EQ(out.result, MoveResult::NotAllowed);
            EXPECT_TRUE(SameTable(t, held));
            break;
        }
    }
}

TEST(DropVerdicts, OnlyColumnsAreMeasuredAloud)
{
    const Table t = TableBuilder()
                        .Column(0, {Card(12, Clubs), Card(8, Hearts), Card(7, Spades), Card(6, Diamonds)})
                        .Column(1, {Card(9, Spades)})
                        .Column(2, {})
                        .SelectColumn(0)
                        .Build();
    // Column 1's single card is in slot 0 and Column 2 is empty, so the measure calls use slot 0
    // or EmptyColumnSlot to match what the judge measures.
    for (const DropTarget target : {OntoColumn(1), IntoEmptyColumn(2)}) {
        SCOPED_TRACE(target.index);
        RecordingTrace judged, measured;
        JudgeDrop(t, target, &judged);
        MeasureTransfer(t, target.index, target.kind == TargetKind::Column ? 0 : EmptyColumnSlot, &measured);
        EXPECT_FALSE(judged.lines.empty());
        // The judge's trace for a Column target must equal the lines MeasureTransfer writes, and
        // must not be empty.
        EXPECT_EQ(judged.lines, measured.lines);
    }
    for (const DropTarget target : {OntoRoom(0), OntoPile(0)}) {
        RecordingTrace quiet;
        JudgeDrop(t, target, &quiet);
        // The streamed message is built only on failure, so front() is reached only when lines is
        // not empty.
        EXPECT_TRUE(quiet.lines.empty()) << quiet.lines.front();
    }
}

// ---- picking up and putting back ----

// Column 3 holds the 9 of Spades and the 8 of Hearts, Room 1 the King of
// Clubs, the Hearts Pile is up to the 5, the Aces are all up (so that rank
// is complete) and the automatic transfer may send up the 2s.
Table PlayedTable()
{
    // Running marks a game as in progress, which RestoreUndoCopy needs.
    Table t = TableBuilder()
                  .Running()
                  .Column(3, {Card(9, Spades), Card(8, Hearts)})
                  .Room(1, Card(13, Clubs))
                  .Pile(0, 5)
                  .Pile(1, 1)
                  .Pile(2, 1)
                  .Pile(3, 1)
                  .Build();
    t.OnPile[0][RankCompleteMark] = 1;
    t.NextRank = 2;
    return t;
}

TEST(Selecting, CopyIsTakenBeforeTheCardIsMarked)
{
    struct Case {
        const char* name;
        Selection kind;
        int place;
        int slot;
        int card;
    };
    const Case cases[] = {
        {"the last card of a Column", Selection::Column, 3, 1, Card(8, Hearts)},
        {"a Room's card", Selection::Room, 1, 0, Card(13, Clubs)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t = PlayedTable();
        const Table before = t;
        // Picking up saves the undo copy before the card is marked, so the copy shows the card in
        // its Normal look.
        ASSERT_TRUE(SelectCard(t, c.kind, c.place));

        // The copy holds the card in its normal look.
        EXPECT_TRUE(SameCards(t.Saved, before));
        EXPECT_TRUE(t.UndoSaved);

        Table expected = before;
        if (c.kind == Selection::Column) {
            EXPECT_EQ(t.Saved.Columns[3].drawMode[1], DrawMode::Normal);
            expected.Columns[3].drawMode[1] = DrawMode::Selected;
            expected.ColumnChanged[3] = true; // a repaint while it is held draws it selected
        } else {
            EXPECT_EQ(t.Saved.Rooms[1].drawMode, DrawMode::Normal);
            // A Room pick-up marks no change flag, unlike a Column pick-up, and the expected table
            // keeps RoomsChanged as built.
            expected.Rooms[1].drawMode = DrawMode::Selected;
        }
        expected.SelectState = c.kind;
        expected.SelectedPlace = c.place;
        expected.SelectedSlot = c.slot;
        expected.SelectedCard = c.card;
        expected.UndoSaved = true;
        EXPECT_TRUE(SameTable(t, expected));
    }
}

TEST(Selecting, NothingToPickUpChangesNothing)
{
    struct Case {
        const char* name;
        Selection kind;
        int place;
    };
    const Case cases[] = {
        {"an empty Column", Selection::Column, 2}, {"a free Room", Selection::Room, 0},
        {"no such Column", Selection::Column, 8},  {"no such Column either", Selection::Column, -1},
        {"no such Room", Selection::Room, 4},      {"no kind of place", Selection::None, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t = PlayedTable();
        const Table before = t;
        EXPECT_FALSE(SelectCard(t, c.kind, c.place));
        EXPECT_TRUE(SameTable(t, before));
        // A failed pick-up takes no undo copy.
        EXPECT_FALSE(t.UndoSaved);
    }

    // A card already held: the second pick-up does not replace the copy.
    Table t = PlayedTable();
    ASSERT_TRUE(SelectCard(t, Selection::Column, 3));
    const Table holding = t;
    // While a card is held, a second pick-up is refused: the Room card is not marked and the saved
    // copy is the first one.
    EXPECT_FALSE(SelectCard(t, Selection::Room, 1));
    EXPECT_EQ(t.Rooms[1].drawMode, DrawMode::Normal);
    EXPECT_EQ(t.SelectState, Selection::Column);
    EXPECT_TRUE(SameCards(t.Saved, holding.Saved));
}

TEST(Selecting, DeselectPutsTheCardBack)
{
    struct Case {
        const char* name;
        Selection kind;
        int place;
    };
    const Case cases[] = {{"a Column card", Selection::Column, 3}, {"a Room card", Selection::Room, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t = PlayedTable();
        Table expected = t;
        ASSERT_TRUE(SelectCard(t, c.kind, c.place));
        Deselect(t);
        // The card looks as before and its place is drawn again; the copy
        // taken at the pick-up stays.
        if (c.kind == Selection::Column)
            expected.ColumnChanged[3] = true;
        else
            expected.RoomsChanged = true;
        expected.UndoSaved = true;
        EXPECT_TRUE(SameTable(t, expected));
        EXPECT_EQ(JudgeDrop(t, OntoRoom(0)).fit, DropFit::No) << "nothing is held any more";
    }

    // Nothing held: nothing to put back.
    Table t = PlayedTable();
    const Table before = t;
    // Deselect with nothing held changes no flag at all.
    Deselect(t);
    EXPECT_TRUE(SameTable(t, before));
}

// ---- undo ----

// What the automatic transfer does for one card: the last card of a Column
// goes onto a Pile.
void SendUp(Table& t, int column, int pile)
{
    // The last card of the Column is cleared and erased, the Pile takes it and records it in
    // OnPile, and one card less is left to play.
    const int slot = LastSlot(t, column);
    const int card = t.Columns[column].card[slot];
    t.Columns[column].occupied[slot] = 0;
    t.Columns[column].drawMode[slot] = DrawMode::Erase;
    t.ColumnChanged[column] = true;
    t.Piles[pile].card = card;
    t.Piles[pile].occupied = 1;
    t.PilesChanged = true;
    t.OnPile[CardRank(card)][CardSuit(card)] = 1;
    --t.CardsLeft;
}

TEST(Undo, TakesBackTheMoveAndTheTransfersAfterIt)
{
    // Every Pile is up to its 4, so the 4s are complete and the 5s are next.
    Table t = TableBuilder()
                  .Running()
                  .Pile(0, 4)
                  .Pile(1, 4)
                  .Pile(2, 4)
                  .Pile(3, 4)
                  .Room(0, Card(5, Hearts))
                  .Column(0, {Card(13, Clubs), Card(5, Diamonds)})
                  .Column(1, {Card(12, Hearts), Card(5, Spades)})
                  .Column(2, {Card(11, Clubs), Card(5, Clubs)})
                  .Column(3, {Card(10, Diamonds)})
                  .Build();
    // Four cards up on each of the four Piles make 16, so 36 cards are left.
    t.OnPile[3][RankCompleteMark] = 1;
    t.NextRank = 4;
    const Table before = t;

    // The player sends the 5 of Hearts up; the other three 5s follow by
    // themselves and complete their rank.
    ASSERT_TRUE(SelectCard(t, Selection::Room, 0));
    ASSERT_EQ(CarryOutDrop(t, Small, OntoPile(0), 1).result, MoveResult::Moved);
    Deselect(t);
    EXPECT_FALSE(t.AutoTransferHeld);
    // The three other 5s are sent up by hand, as the automatic transfer would do after the hold is
    // lifted; 36 less four 5s leaves 32.
    SendUp(t, 0, 1);
    SendUp(t, 1, 2);
    SendUp(t, 2, 3);
    t.OnPile[4][RankCompleteMark] = 1;
    t.NextRank = 5;
    // Restoring must also lift the paint suspension, as the expected table shows.
    t.PaintSuspended = true;
    ASSERT_EQ(t.CardsLeft, 32);

    // The copy taken when the 5 of Hearts was picked up brings back the table from before the move
    // and the three transfers.
    ASSERT_TRUE(RestoreUndoCopy(t));
    Table expected = before;
    expected.AutoTransferHeld = true; // the restored cards are not sent up again at once
    expected.UndoSaved = false;
    // After a restore every part of the table is marked changed, so the whole table is redrawn.
    MarkAllChanged(expected);
    expected.PaintSuspended = false;
    EXPECT_TRUE(SameTable(t, expected));
    EXPECT_EQ(t.OnPile[4][RankCompleteMark], 0) << "the 5s count as incomplete again";
    EXPECT_EQ(t.OnPile[3][RankCompleteMark], 1);
    EXPECT_EQ(t.NextRank, 4);
    EXPECT_EQ(t.CardsLeft, 36);
    EXPECT_EQ(t.Rooms[0].drawMode, DrawMode::Normal);

    // The copy is used up: a second undo does nothing.
    const Table undone = t;
    // RestoreUndoCopy clears UndoSaved, so a second call finds no copy and returns false.
    EXPECT_FALSE(RestoreUndoCopy(t));
    EXPECT_TRUE(SameTable(t, undone));
}

TEST(Undo, APickUpWithoutAMoveReplacesTheCopy)
{
    Table t = PlayedTable();
    ASSERT_TRUE(SelectCard(t, Selection::Column, 3));
    // The 8 of Hearts goes from Column 3 into Room 0.
    ASSERT_EQ(CarryOutDrop(t, Small, OntoRoom(0), 1).result, MoveResult::Moved);
    Deselect(t);
    const Table afterMove = t;

    // The King of Clubs is picked up and put back where it was.
    ASSERT_TRUE(SelectCard(t, Selection::Room, 1));
    ExpectSilentRefusal(t, OntoPile(3), 1);
    Deselect(t);

    // Undo now brings back the table of that pick-up, not the one before
    // the move.
    ASSERT_TRUE(RestoreUndoCopy(t));
    // SameCards rather than SameTable: the restore also sets the hold and the changed flags, which
    // differ from afterMove.
    EXPECT_TRUE(SameCards(t, afterMove));
}

TEST(Undo, RefusedWithoutAGameOrACopy)
{
    struct Case {
        const char* name;
        bool running;
        bool pickedUp;
    };
    const Case cases[] = {{"no game running", false, true}, {"no card picked up yet", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t = PlayedTable();
        // Only the two conditions vary: the game may be stopped with a copy present, or running
        // with no pick-up made.
        t.GameRunning = c.running;
        // The hold is cleared so that a restore, which sets it, would show as a difference in the
        // table.
        t.AutoTransferHeld = false;
        if (c.pickedUp) {
            ASSERT_TRUE(SelectCard(t, Selection::Column, 3));
            ASSERT_EQ(CarryOutDrop(t, Small, OntoRoom(0), 1).result, MoveResult::Moved);
            Deselect(t);
        }
        const Table before = t;
        EXPECT_FALSE(RestoreUndoCopy(t));
        EXPECT_TRUE(SameTable(t, before));
    }
}

TEST(Undo, CopyKeepsEveryCardField)
{
    Table t = PlayedTable();
    // Looks and counts that a copy of the cards alone would lose.
    t.Columns[3].drawMode[2] = DrawMode::Erase;
    t.Columns[3].x[2] = 401;
    t.Piles[3].drawMode = DrawMode::Raw;
    t.Rooms[2].drawMode = DrawMode::Erase;
    t.CardsLeft = 17;
    t.NextRank = 9;
    t.OnPile[12][RankCompleteMark] = 1;
    TakeUndoCopy(t);
    EXPECT_TRUE(t.UndoSaved);
    EXPECT_TRUE(SameCards(t.Saved, t));
}

// ---- the hold on automatic transfer ----

TEST(AutoTransferHold, EndedOnlyByTheMovesThatAskForIt)
{
    const int red8 = Card(8, Hearts);
    struct Case {
        MoveKind kind;
        TableBuilder table;
        DropTarget target;
        int cards;
        const char* text;
        bool requests;
    };
    const Case cases[] = {
        {MoveKind::RoomToFreeRoom, TableBuilder().Room(0, Card(12, Hearts)).SelectRoom(0), OntoRoom(3), 1,
         "Room -> free Room:  Queen of Hearts", false},
        {MoveKind::DeckToFreeRoom, TableBuilder().Column(4, {Card(13, Clubs), Card(10, Spades)}).SelectColumn(4),
         OntoRoom(0), 1, "Deck -> free Room:  10 of Spades", true},
        {MoveKind::RoomToPile, TableBuilder().Room(1, Card(1, Hearts)).SelectRoom(1), OntoPile(0), 1,
         "Room -> Pile: Ace of Hearts", true},
        {MoveKind::DeckToPile, TableBuilder().Column(2, {Card(9, Hearts), Card(1, Hearts)}).SelectColumn(2),
         OntoPile(0), 1, "Deck -> Pile:  Ace of Hearts", true},
        {MoveKind::RoomToColumn, TableBuilder().Room(0, red8).Column(1, {Card(9, Spades)}).SelectRoom(0), OntoColumn(1),
         1, "Room -> Column:  8 of Hearts", true},
        {MoveKind::DeckToColumn,
         TableBuilder().Column(0, {Card(2, Clubs), red8}).Column(1, {Card(9, Spades)}).SelectColumn(0), OntoColumn(1),
         1, "Deck -> Column:  8 of Hearts", true},
        {MoveKind::DeckCardsToColumn,
         TableBuilder()
             .Column(0, {Card(12, Clubs), red8, Card(7, Spades)})
             .Column(1, {Card(9, Spades)})
             .SelectColumn(0),
         OntoColumn(1), 2, "Deck -> Column:  2 cards", true},
        {MoveKind::RoomToEmptyColumn, TableBuilder().Room(0, red8).SelectRoom(0), IntoEmptyColumn(5), 1,
         "Room -> Column:  8 of Hearts", false},
        {MoveKind::DeckToEmptyColumn, TableBuilder().Column(0, {Card(2, Clubs), red8}).SelectColumn(0),
         IntoEmptyColumn(5), 1, "Deck -> Column:  8 of Hearts", false},
        {MoveKind::DeckCardsToEmptyColumn,
         TableBuilder().Column(0, {Card(12, Clubs), red8, Card(7, Spades)}).SelectColumn(0), IntoEmptyColumn(5), 2,
         "Deck -> empty Column:  2 cards", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Every kind of move is tried with the hold set and with it cleared.
        for (bool heldBefore : {true, false}) {
            SCOPED_TRACE(heldBefore ? "held before" : "free before");
            Table t = c.table.Build();
            t.AutoTransferHeld = heldBefore;
            const MoveOutcome out = CarryOutDrop(t, Small, c.target, c.cards);
            ASSERT_EQ(out.result, MoveResult::Moved);
            EXPECT_EQ(out.kind, c.kind);
            EXPECT_EQ(out.statusText, c.text);
            EXPECT_EQ(out.requestsAutoTransfer, c.requests);
            // A move that does not ask leaves the hold as it was.
            EXPECT_EQ(t.AutoTransferHeld, heldBefore && !c.requests);
        }
    }
}

// ---- tables are values ----

TEST(Tables, AMoveOnOneLeavesTheOthersAlone)
{
    // The same builder is built twice, giving two tables that must not share any state.
    const TableBuilder b = TableBuilder()
                               .Running()
                               .Column(0, {Card(12, Clubs), Card(8, Hearts), Card(7, Spades)})
                               .Column(1, {Card(9, Spades)})
                               .Pile(0, 3)
                               .SelectColumn(0);
    Table moved = b.Build();
    Table other = b.Build();
    const Table pristine = other;
    const Table copy = moved;

    // Two cards, the 8 and 7, move from Column 0 onto the 9 of Spades.
    ASSERT_EQ(CarryOutDrop(moved, Small, OntoColumn(1), 2).result, MoveResult::Moved);
    Deselect(moved);
    // Picking up the exposed 7 takes a copy after the move, so restoring it keeps the move on this
    // table.
    ASSERT_TRUE(SelectCard(moved, Selection::Column, 1));
    ASSERT_TRUE(RestoreUndoCopy(moved));
    ASSERT_FALSE(SameCards(moved, pristine)) << "the move should show on its own table";

    // Neither the other built table nor the copy made before the move, nor the Saved copy of
    // either, shows the move.
    EXPECT_TRUE(SameTable(other, pristine));
    EXPECT_TRUE(SameCards(other.Saved, pristine.Saved));
    EXPECT_TRUE(SameTable(copy, pristine));
    EXPECT_TRUE(SameCards(copy.Saved, pristine.Saved));
}

} // namespace
