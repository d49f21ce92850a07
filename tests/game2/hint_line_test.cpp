// SPDX-License-Identifier: GPL-3.0-or-later
// A solver's winning line as the game plays it: every move through the
// game's own move path, and a line the game refuses is no line at all.
#include "game2/core/deal.h"
#include "game2/session/hint_line.h"
#include "game2/solver/solver.h"

#include <gtest/gtest.h>

namespace {

game2::Table Deal(std::uint32_t number) { return game2::NumberedTable(number, game2::CardLayout{}, {0, 1, 2, 3}); }

} // namespace

// The solver gets five seconds to find a winning line for deal 12345, and the test needs a win.
// Replaying that line through the game must yield one table per move plus the starting table, so a
// 40-move line gives 41 tables.
TEST(HintLine, AWinningLinePlayedByTheGameWinsTheDeal)
{
    const game2::Table start = Deal(12345);
    game2::solver::SolveLimits limits;
    limits.time = std::chrono::milliseconds(5000);
    const game2::solver::SolveResult result = game2::solver::Solve(start, limits, nullptr);
    ASSERT_EQ(result.verdict, game2::solver::Verdict::Won);
    const auto tables = game2::ReplayHintLine(start, game2::CardLayout{}, result.line);
    ASSERT_TRUE(tables);
    ASSERT_EQ(tables->size(), result.line.size() + 1);
    EXPECT_GE(tables->back().NextRank, 13) << "all Kings up";
    // The first replayed table must count as the same hint start as the table that was solved.
    EXPECT_TRUE(game2::SameHintStart(tables->front(), start));
}

TEST(HintLine, ALineTheGameRefusesIsNoLine)
{
    const game2::Table start = Deal(12345);
    struct Case {
        const char* what;
        std::vector<game2::solver::SolverMove> line;
    };
    // Builds one solver move from its source kind and index, its target kind and index, and the
    // number of cards it carries.
    const auto move = [](game2::solver::PlaceKind fromKind, int from, game2::solver::PlaceKind toKind, int to,
                         int cards) {
        game2::solver::SolverMove m;
        m.fromKind = fromKind;
        m.from = from;
        m.toKind = toKind;
        m.to = to;
        m.cards = cards;
        return m;
    };
    using Kind = game2::solver::PlaceKind;
    // Each case is a one-move line the game's move path rejects, and the replay must then return
    // no tables at all.
    const Case cases[] = {
        {"a card from an empty Room", {move(Kind::Room, 0, Kind::Column, 1, 1)}},
        {"six cards into a Room", {move(Kind::Column, 0, Kind::Room, 0, 6)}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(game2::ReplayHintLine(start, game2::CardLayout{}, c.line)) << c.what;
}

TEST(HintLine, ALineAnswersOnlyForTheSameStart)
{
    const game2::Table start = Deal(777);
    struct Case {
        const char* what;
        void (*change)(game2::Table&);
        bool same;
    };
    const Case cases[] = {
        {"nothing changed", [](game2::Table&) {}, true},
        {"the transfer held", [](game2::Table& t) { t.AutoTransferHeld = !t.AutoTransferHeld; }, false},
        {"another rank next", [](game2::Table& t) { t.NextRank += 1; }, false},
        {"a card gone from its Column", [](game2::Table& t) { t.Columns[0].occupied[game2::LastSlot(t, 0)] = 0; },
         false},
    };
    for (const Case& c : cases) {
        // Each case changes a fresh copy of the start, so the changes never pile up and each case
        // is compared on its own against the unchanged deal.
        game2::Table now = start;
        c.change(now);
        EXPECT_EQ(game2::SameHintStart(now, start), c.same) << c.what;
    }
}
