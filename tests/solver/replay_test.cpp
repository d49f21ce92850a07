// SPDX-License-Identifier: GPL-3.0-or-later
// Every line the solver returns for a numbered deal wins it when played
// through the core's move path, as written tokens too; and so does the
// line the search found before it was shortened.
#include "game2/solver/line_shortener.h"
#include "game2/solver/numbered_deal.h"
#include "game2/solver/solver.h"
#include "tests/solver/core_replay.h"

#include <gtest/gtest.h>

#include <vector>

namespace game2::solver {
namespace {

using testing::ReplayToWin;

TEST(SolverReplayTest, EveryLineWinsThroughTheCoreMovePath)
{
    // A budget of positions, not a time: the same lines on any machine.
    SolveLimits limits;
    limits.time = std::chrono::minutes(10);
    limits.positions = 300000;
    limits.shortenLine = false;
    int won = 0;
    int lost = 0;
    testing::ReplayCounts counts;
    // The first 300 deals, and one whose shortened line answers No to "Move
    // more than one card ?": the lines of those 300 do not.
    std::vector<std::uint32_t> deals;
    for (std::uint32_t deal = 1; deal <= 300; ++deal)
        deals.push_back(deal);
    deals.push_back(489);
    for (const std::uint32_t deal : deals) {
        const Table table = NumberedDeal(deal);
        const SolveResult found = Solve(table, limits);
        if (found.verdict == Verdict::Lost)
            ++lost;
        if (found.verdict != Verdict::Won)
            continue;
        ++won;
        ASSERT_FALSE(found.line.empty()) << "deal " << deal;
        EXPECT_EQ(ReplayToWin(table, found.line, false, &counts), "")
            << "deal " << deal << ": " << FormatLine(found.line);

        // The line shortened, as Solve gives it (line_shortener_test.cpp
        // checks that it is the same), and as written and read back.
        SearchState start = ToSearchState(table);
        RunAutoTransfer(start);
        const std::vector<SolverMove> line = ShortenLine(start, found.line);
        EXPECT_EQ(ReplayToWin(table, line, false, &counts), "") << "deal " << deal << ": " << FormatLine(line);
        const auto parsed = ParseLine(FormatLine(line));
        ASSERT_TRUE(parsed) << "deal " << deal;
        EXPECT_EQ(FormatLine(*parsed), FormatLine(line));
        EXPECT_EQ(ReplayToWin(table, *parsed, true), "") << "deal " << deal << " as tokens";
    }
    // Most deals are won: the replay above checked lines, not nothing, and
    // they went through every kind of move.
    EXPECT_GE(won, 250);
    EXPECT_GT(counts.yes, 0);
    EXPECT_GT(counts.no, 0);
    EXPECT_GT(counts.fromRoom, 0);
    EXPECT_GT(counts.toRoom, 0);
    EXPECT_GT(counts.toPile, 0);
    EXPECT_GT(counts.severalOntoColumn, 0);
    RecordProperty("won", won);
    RecordProperty("lost", lost);
}

// A line cut short, or with a move the rules refuse, is caught by the
// replay: the check above can fail.
TEST(SolverReplayTest, ReplayRejectsLinesThatDoNotWin)
{
    Table table;
    SolveResult result;
    for (std::uint32_t deal = 1; deal <= 50 && result.verdict != Verdict::Won; ++deal) {
        table = NumberedDeal(deal);
        result = Solve(table);
    }
    ASSERT_EQ(result.verdict, Verdict::Won);
    std::vector<SolverMove> shortened(result.line.begin(), result.line.end() - 1);
    EXPECT_NE(ReplayToWin(table, shortened), "");
    std::vector<SolverMove> wrong = result.line;
    wrong.front().fromKind = PlaceKind::Room; // the Rooms are empty at the deal
    EXPECT_NE(ReplayToWin(table, wrong), "");
}

} // namespace
} // namespace game2::solver
