// SPDX-License-Identifier: GPL-3.0-or-later
// The written form of moves: tokens, their reading back, and the lines of
// several tokens.
#include "game2/solver/solver_move.h"

#include <gtest/gtest.h>

namespace game2::solver {
namespace {

// Each case must format to its token and parse back to the same move. Columns are written as
// digits from index+1, Rooms as letters, and any Pile as p: Room 3 to Column 7 gives "d8".
TEST(MoveTokenTest, FormatsAndReadsBack)
{
    struct Case {
        SolverMove move;
        const char* token;
    } cases[] = {
        {{PlaceKind::Column, 0, PlaceKind::Room, 0, 1, false}, "1a"},
        {{PlaceKind::Room, 3, PlaceKind::Column, 7, 1, false}, "d8"},
        {{PlaceKind::Column, 4, PlaceKind::Column, 1, 1, false}, "52"},
        {{PlaceKind::Room, 1, PlaceKind::Column, 2, 1, true}, "b3"},
        {{PlaceKind::Column, 2, PlaceKind::Column, 5, 4, true}, "36/4"},
        {{PlaceKind::Column, 2, PlaceKind::Column, 5, 12, true}, "36/12"},
        {{PlaceKind::Column, 7, PlaceKind::Pile, AnyPile, 1, false}, "8p"},
        {{PlaceKind::Room, 2, PlaceKind::Pile, AnyPile, 1, false}, "cp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatMove(c.move), c.token);
        const auto read = ParseMove(c.token);
        ASSERT_TRUE(read) << c.token;
        // A bare Column target reads as an occupied Column.
        SolverMove expected = c.move;
        // For example, "b3" was built with toEmptyColumn true yet reads back false, while
        // several-card tokens like "36/4" keep the mark through their count.
        if (expected.cards == 1)
            expected.toEmptyColumn = false;
        EXPECT_EQ(*read, expected) << c.token;
    }
}

TEST(MoveTokenTest, CountsOnlyForSeveralCardsIntoAnEmptyColumn)
{
    // The count onto an occupied Column follows from the cards; the Pile
    // index is not written.
    EXPECT_EQ(FormatMove({PlaceKind::Column, 0, PlaceKind::Column, 1, 3, false}), "12");
    // One card into an empty Column writes no count, so its token matches the occupied-Column
    // move.
    EXPECT_EQ(FormatMove({PlaceKind::Column, 0, PlaceKind::Column, 1, 1, true}), "12");
    // Pile index 3 is dropped from the token; parsing "1p" would give AnyPile, as the "8p" case
    // shows.
    EXPECT_EQ(FormatMove({PlaceKind::Column, 0, PlaceKind::Pile, 3, 1, false}), "1p");
}

TEST(MoveTokenTest, RefusesWhatIsNoToken)
{
    // Refused: Columns or Rooms out of range, uppercase, a Pile as source, counts below two, with
    // a leading zero or too large, counts after Room or Pile targets, and trailing characters.
    for (const char* bad : {"", "1", "9a", "0a", "1e", "p1", "pp", "1A", "12/", "12/1", "12/0", "12/03", "12/x",
                            "12/19", "1a/2", "1p/2", "12x", "12/123"})
        EXPECT_FALSE(ParseMove(bad)) << '"' << bad << '"';
}

TEST(MoveTokenTest, LinesAreTokensBetweenBlanks)
{
    const std::vector<SolverMove> line = {{PlaceKind::Column, 0, PlaceKind::Room, 0, 1, false},
                                          {PlaceKind::Column, 1, PlaceKind::Column, 2, 3, true},
                                          {PlaceKind::Room, 0, PlaceKind::Pile, AnyPile, 1, false}};
    EXPECT_EQ(FormatLine(line), "1a 23/3 ap");
    EXPECT_EQ(FormatLine({}), "");
    // Runs of spaces or tabs split tokens and outer blanks are skipped; formatting rejoins with
    // single spaces.
    const auto read = ParseLine(" 1a  23/3\tap ");
    ASSERT_TRUE(read);
    EXPECT_EQ(FormatLine(*read), "1a 23/3 ap");
    // One unreadable token makes the whole line fail.
    EXPECT_FALSE(ParseLine("1a 2z"));
}

} // namespace
} // namespace game2::solver
