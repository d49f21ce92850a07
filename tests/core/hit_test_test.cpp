// SPDX-License-Identifier: GPL-3.0-or-later
// The place under a point, for picking up, for the drag feedback and for
// the drop, and a drop judged by the place it names.
#include "game2/core/hit_test.h"
#include "game2/core/moves.h"
#include "tests/support/table_builder.h"

#include <gtest/gtest.h>

namespace game2 {
namespace {

using layout::Card;
using layout::Clubs;
using layout::Diamonds;
using layout::Hearts;
using layout::Spades;
using layout::TableBuilder;

// Column 1 holds three cards, Column 2 is empty, Room 1 holds a card and
// Room 2 is free; the Piles are empty.
Table Laid()
{
    // The builder counts Columns and Rooms from 0, so the comment's Column 1 is index 0.
    return TableBuilder()
        .Column(0, {Card(9, Spades), Card(8, Hearts), Card(7, Clubs)})
        .Column(1, {})
        .Column(2, {Card(5, Diamonds)})
        .Room(0, Card(13, Clubs))
        .Running()
        .Build();
}

TEST(HitTest, PointsFindTheirPlaceForEachUse)
{
    const Table t = Laid();
    const CardLayout cards;
    const int col0 = cards.ColumnX(0);
    const int col1 = cards.ColumnX(1);
    // The top of slot 2, the uncovered card of the three in index 0.
    const int lastTop = cards.SlotY(2); // Column 1's last card
    // Each point is tried for all three uses. Pick-up finds only an uncovered card or an occupied
    // Room, while hover and drop also find free Rooms, Piles and empty Columns. Card rectangles
    // exclude their right and bottom edges, and a covered card is found for no use.
    const struct {
        const char* what;
        int x, y;
        Place pickUp, hover, drop;
    } cases[] = {
        {"the last card", col0 + 5, lastTop + 5, ColumnPlace(0), ColumnPlace(0), ColumnPlace(0)},
        {"its bottom edge, excluded", col0 + 5, lastTop + cards.CardHeight, {}, {}, {}},
        {"its right edge, excluded", col0 + cards.CardWidth, lastTop + 5, {}, {}, {}},
        {"a covered card", col0 + 5, cards.SlotY(0) + 5, {}, {}, {}},
        {"an empty Column near its top", col1 + 5, cards.SlotY(0) + 5, {}, ColumnPlace(1), ColumnPlace(1)},
        {"an empty Column 300 pixels down", col1 + 5, cards.SlotY(0) + 300, {}, ColumnPlace(1), {}},
        {"an empty Column 251 pixels down", col1 + 5, cards.SlotY(0) + 251, {}, ColumnPlace(1), ColumnPlace(1)},
        {"the gap between two Columns", col1 - 3, cards.SlotY(0) + 5, {}, {}, {}},
        {"an occupied Room", t.Rooms[0].x + 3, t.Rooms[0].y + 3, RoomPlace(0), RoomPlace(0), RoomPlace(0)},
        {"a free Room", t.Rooms[1].x + 3, t.Rooms[1].y + 3, {}, RoomPlace(1), RoomPlace(1)},
        {"a Pile", t.Piles[3].x + 3, t.Piles[3].y + 3, {}, PilePlace(3), PilePlace(3)},
        {"nowhere", 2, 2, {}, {}, {}},
    };
    // The 251 and 300 pixel cases fall on either side of the end of an empty Column's drop strip,
    // yet both lie inside its longer hover strip; the next test gives both heights in CardOverlap
    // units.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceAt(t, cards, c.x, c.y, HitUse::PickUp), c.pickUp);
        EXPECT_EQ(PlaceAt(t, cards, c.x, c.y, HitUse::Hover), c.hover);
        EXPECT_EQ(PlaceAt(t, cards, c.x, c.y, HitUse::Drop), c.drop);
    }
}

TEST(HitTest, AnEmptyColumnIsHitWhereItBegan)
{
    // A Column emptied in play keeps the place of its first card.
    Table t = Laid();
    const CardLayout cards;
    // The hover strip starts at the layout's slot 0 of index 1 and is 17 overlaps tall. The drop
    // strip stops at 14, and pick-up gets an empty rectangle because there is no card to lift.
    const HitRect strip = PlaceRect(t, cards, ColumnPlace(1), HitUse::Hover);
    EXPECT_EQ(strip.x, cards.ColumnX(1));
    EXPECT_EQ(strip.y, cards.SlotY(0));
    EXPECT_EQ(strip.height, 17 * cards.CardOverlap);
    EXPECT_EQ(PlaceRect(t, cards, ColumnPlace(1), HitUse::Drop).height, 14 * cards.CardOverlap);
    EXPECT_TRUE(PlaceRect(t, cards, ColumnPlace(1), HitUse::PickUp).Empty());
}

TEST(HitTest, PlacesAreNamedAsThePlayerCountsThem)
{
    // Names count from 1, so index 2 is Column 3; an empty Place gets an empty name.
    EXPECT_EQ(PlaceName(ColumnPlace(2)), "Column 3");
    EXPECT_EQ(PlaceName(RoomPlace(0)), "Room 1");
    EXPECT_EQ(PlaceName(PilePlace(3)), "Pile 4");
    EXPECT_EQ(PlaceName({}), "");
}

// A drop named by its place: what the core makes of each place for the
// card held.
TEST(PlaceDrop, EachPlaceIsJudgedForTheCardHeld)
{
    // Marks each builder's table as running before it is built.
    const auto held = [](TableBuilder builder) { return builder.Running().Build(); };
    // The held card is index 0's 7 of Clubs, which fits on the 8 of Diamonds in index 2.
    const Table fromColumn = held(TableBuilder()
                                      .Column(0, {Card(9, Spades), Card(8, Hearts), Card(7, Clubs)})
                                      .Column(1, {})
                                      .Column(2, {Card(8, Diamonds)})
                                      .Room(0, Card(13, Clubs))
                                      .SelectColumn(0));
    // A lone Ace is held: the free Room refuses it while Pile 0 takes it.
    const Table ace = held(TableBuilder().Column(0, {Card(1, Hearts)}).SelectColumn(0));
    const Table fromRoom = held(TableBuilder().Column(0, {Card(9, Spades)}).Room(2, Card(8, Hearts)).SelectRoom(2));
    const struct {
        const char* what;
        const Table& table;
        Place place;
        PlaceDropKind kind;
        TargetKind target;
        DropFit fit;
    } cases[] = {
        {"a free Room", fromColumn, RoomPlace(1), PlaceDropKind::Target, TargetKind::FreeRoom, DropFit::Fits},
        {"an occupied Room", fromColumn, RoomPlace(0), PlaceDropKind::Nothing, {}, DropFit::No},
        {"a free Room for an Ace", ace, RoomPlace(1), PlaceDropKind::Nothing, {}, DropFit::No},
        {"the Ace's Pile", ace, PilePlace(0), PlaceDropKind::Target, TargetKind::Pile, DropFit::Fits},
        {"a Pile that takes nothing yet", fromColumn, PilePlace(3), PlaceDropKind::Target, TargetKind::Pile,
         DropFit::No},
        {"the card's own Column", fromColumn, ColumnPlace(0), PlaceDropKind::SelectedCard, {}, DropFit::No},
        {"a Column it fits on", fromColumn, ColumnPlace(2), PlaceDropKind::Target, TargetKind::Column, DropFit::Fits},
        {"an empty Column", fromColumn, ColumnPlace(1), PlaceDropKind::Target, TargetKind::EmptyColumn, DropFit::Fits},
        {"the card's own Room", fromRoom, RoomPlace(2), PlaceDropKind::SelectedCard, {}, DropFit::No},
        {"a Column a Room card fits on", fromRoom, ColumnPlace(0), PlaceDropKind::Target, TargetKind::Column,
         DropFit::Fits},
        {"no place", fromColumn, {}, PlaceDropKind::Nothing, {}, DropFit::No},
    };
    // An occupied Room or no place gives Nothing, and the held card's own place gives
    // SelectedCard. Every other place is a Target whose verdict may still be No, as for a Pile
    // that takes nothing yet.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PlaceDrop drop = JudgeDropOn(c.table, c.place);
        EXPECT_EQ(drop.kind, c.kind);
        EXPECT_EQ(drop.verdict.fit, c.fit);
        // Only a Target carries a target, and its index must equal the place's index.
        if (c.kind == PlaceDropKind::Target) {
            EXPECT_EQ(drop.target.kind, c.target);
            EXPECT_EQ(drop.target.index, c.place.index);
        }
    }
    // Nothing is judged while no card is held.
    EXPECT_EQ(JudgeDropOn(Laid(), ColumnPlace(2)).kind, PlaceDropKind::Nothing);
}

} // namespace
} // namespace game2
