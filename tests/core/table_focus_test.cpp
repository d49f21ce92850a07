// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's way round the table, and the places read out in words.
#include "game2/core/place_description.h"
#include "game2/core/table_focus.h"
#include "tests/support/table_builder.h"

#include <gtest/gtest.h>

using game2::ColumnPlace;
using game2::FocusStep;
using game2::PilePlace;
using game2::Place;
using game2::RoomPlace;
using game2::layout::Card;
using game2::layout::Clubs;
using game2::layout::Diamonds;
using game2::layout::Hearts;
using game2::layout::Spades;

namespace {

std::string Name(Place place) { return place ? game2::PlaceName(place) : "no place"; }

} // namespace

// Left and Right keep to a row and stop at its ends; Up and Down cross to the
// place of the other row whose middle is nearest, with small and large cards.
TEST(TableFocus, StepsAlongTheRowsAndAcrossToTheNearestPlace)
{
    game2::CardLayout small; // 72 x 96, the Piles from 375
    game2::CardLayout large;
    large.CardWidth = 142;
    large.CardHeight = 192;
    large.PilesLeft = 655;
    const struct {
        const game2::CardLayout& layout;
        Place from;
        FocusStep step;
        Place to;
    } cases[] = {
        {small, ColumnPlace(0), FocusStep::Left, ColumnPlace(0)},
        {small, ColumnPlace(0), FocusStep::Right, ColumnPlace(1)},
        {small, ColumnPlace(7), FocusStep::Right, ColumnPlace(7)},
        {small, ColumnPlace(7), FocusStep::Down, ColumnPlace(7)},
        {small, RoomPlace(0), FocusStep::Left, RoomPlace(0)},
        {small, RoomPlace(3), FocusStep::Right, PilePlace(0)},
        {small, PilePlace(0), FocusStep::Left, RoomPlace(3)},
        {small, PilePlace(3), FocusStep::Right, PilePlace(3)},
        {small, PilePlace(2), FocusStep::Up, PilePlace(2)},
        // Small cards: the band is narrower than the Columns' row.
        {small, ColumnPlace(0), FocusStep::Up, RoomPlace(0)},
        {small, ColumnPlace(1), FocusStep::Up, RoomPlace(1)},
        {small, ColumnPlace(4), FocusStep::Up, PilePlace(0)},
        {small, ColumnPlace(7), FocusStep::Up, PilePlace(3)},
        {small, RoomPlace(3), FocusStep::Down, ColumnPlace(3)},
        {small, PilePlace(0), FocusStep::Down, ColumnPlace(4)},
        {small, PilePlace(3), FocusStep::Down, ColumnPlace(7)},
        // Large cards: the band is wider.
        {large, ColumnPlace(7), FocusStep::Up, PilePlace(3)},
        {large, ColumnPlace(5), FocusStep::Up, PilePlace(1)},
        {large, ColumnPlace(3), FocusStep::Up, RoomPlace(3)},
        {large, PilePlace(3), FocusStep::Down, ColumnPlace(7)},
        {large, RoomPlace(2), FocusStep::Down, ColumnPlace(2)},
        // Nowhere yet: the first Column.
        {small, Place{}, FocusStep::Right, ColumnPlace(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Name(c.from));
        EXPECT_EQ(Name(game2::StepFocus(c.layout, c.from, c.step)), Name(c.to)) << int(c.step);
    }
}

// A Column reads from its first card to its last, a Pile its top card only,
// an empty place "empty"; the place of the card held is known.
TEST(TableFocus, PlacesInWords)
{
    const game2::Table table = game2::layout::TableBuilder()
                                   .Column(2, {Card(12, Hearts), Card(11, Spades), Card(10, Hearts)})
                                   .Room(1, Card(13, Clubs))
                                   .Pile(2, 3)
                                   .SelectColumn(2)
                                   .Build();
    EXPECT_EQ(game2::PlaceCards(table, ColumnPlace(2)), "Queen of Hearts, Jack of Spades, 10 of Hearts");
    EXPECT_EQ(game2::PlaceCards(table, ColumnPlace(0)), "empty");
    EXPECT_EQ(game2::PlaceCards(table, RoomPlace(1)), "King of Clubs");
    EXPECT_EQ(game2::PlaceCards(table, RoomPlace(0)), "empty");
    EXPECT_EQ(game2::PlaceCards(table, PilePlace(0)), "empty");
    EXPECT_EQ(game2::PlaceCards(table, PilePlace(2)), "3 of Spades");
    EXPECT_EQ(game2::PlaceName(game2::HeldPlace(table)), "Column 3");

    const game2::Table none = game2::layout::TableBuilder().Column(0, {Card(2, Diamonds)}).Build();
    EXPECT_FALSE(game2::HeldPlace(none));
}
