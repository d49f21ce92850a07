// SPDX-License-Identifier: GPL-3.0-or-later
// Shortening a winning line: every shortened line still wins through the
// core's move path and is never longer than the line the search found; a
// line with a detour added loses it again.
#include "game2/solver/line_shortener.h"
#include "game2/solver/numbered_deal.h"
#include "game2/solver/solver.h"
#include "tests/solver/core_replay.h"

#include <gtest/gtest.h>

#include <optional>

namespace game2::solver {
namespace {

using testing::ReplayToWin;

// A budget of positions, not a time: the same lines on any machine.
SolveLimits Budget(bool shorten)
{
    SolveLimits limits;
    limits.time = std::chrono::minutes(10);
    limits.positions = 300000;
    limits.shortenLine = shorten;
    return limits;
}

// The position the line starts from: the deal after its automatic
// transfer, as the search starts.
SearchState StartOf(const Table& table)
{
    SearchState start = ToSearchState(table);
    RunAutoTransfer(start);
    return start;
}

// The same cards in the same places, not only the same position up to
// which Column or Room holds what: the line's moves name their places.
bool SameTable(const SearchState& x, const SearchState& y)
{
    for (int k = 0; k < ColumnCount; ++k) {
        if (x.length[k] != y.length[k])
            return false;
        for (int i = 0; i < x.length[k]; ++i)
            if (x.cards[k][i] != y.cards[k][i])
                return false;
    }
    for (int i = 0; i < RoomCount; ++i)
        if (x.room[i] != y.room[i])
            return false;
    for (int p = 0; p < PileCount; ++p)
        if (x.pileTop[p] != y.pileTop[p])
            return false;
    return x.nextRank == y.nextRank && x.held == y.held && x.complete == y.complete && x.up == y.up;
}

TEST(LineShortenerTest, ShortenedLinesWinAndAreNeverLonger)
{
    std::size_t found = 0;
    std::size_t shortened = 0;
    int deals = 0;
    for (std::uint32_t deal = 1; deal <= 40; ++deal) {
        const Table table = NumberedDeal(deal);
        const SolveResult raw = Solve(table, Budget(false));
        if (raw.verdict != Verdict::Won)
            continue;
        ++deals;
        ASSERT_EQ(raw.foundLength, raw.line.size()) << "deal " << deal;
        const std::vector<SolverMove> line = ShortenLine(StartOf(table), raw.line);
        EXPECT_LE(line.size(), raw.line.size()) << "deal " << deal;
        EXPECT_EQ(ReplayToWin(table, line), "") << "deal " << deal << ": " << FormatLine(line);
        EXPECT_EQ(ReplayToWin(table, *ParseLine(FormatLine(line)), true), "") << "deal " << deal << " as tokens";
        found += raw.line.size();
        shortened += line.size();

        // Solve shortens the line it found in the same way, and tells how
        // long the line was before.
        const SolveResult solved = Solve(table, Budget(true));
        EXPECT_EQ(solved.foundLength, raw.line.size()) << "deal " << deal;
        EXPECT_EQ(FormatLine(solved.line), FormatLine(line)) << "deal " << deal;
    }
    EXPECT_GE(deals, 35);
    // Not a line left as it was: on these deals shortening cuts about a
    // tenth of the moves.
    EXPECT_LT(shortened * 100, found * 95) << "found " << found << " moves, shortened to " << shortened;
}

// Two moves that lead from `here` back to the same table: a detour.
std::optional<std::vector<SolverMove>> DetourAt(SearchState here)
{
    SolverMove first[MaxMovesPerPosition];
    SolverMove second[MaxMovesPerPosition];
    const int firstCount = ListMoves(here, first);
    for (int i = 0; i < firstCount; ++i) {
        SearchState away = here;
        PlayMove(away, first[i]);
        const int secondCount = ListMoves(away, second);
        for (int k = 0; k < secondCount; ++k) {
            SearchState back = away;
            PlayMove(back, second[k]);
            if (SameTable(back, here))
                return std::vector<SolverMove>{first[i], second[k]};
        }
    }
    return std::nullopt;
}

TEST(LineShortenerTest, ADetourAddedToALineIsCutAgain)
{
    const std::uint32_t deal = 7;
    const Table table = NumberedDeal(deal);
    const SolveResult solved = Solve(table, Budget(true));
    ASSERT_EQ(solved.verdict, Verdict::Won);
    const SearchState start = StartOf(table);

    // Detours after several moves of the line, each added and cut again.
    int detours = 0;
    SearchState here = start;
    for (std::size_t at = 0; at < solved.line.size(); ++at) {
        PlayMove(here, solved.line[at]);
        const std::optional<std::vector<SolverMove>> detour = DetourAt(here);
        if (!detour)
            continue;
        ++detours;
        std::vector<SolverMove> padded(solved.line.begin(), solved.line.begin() + static_cast<std::ptrdiff_t>(at) + 1);
        padded.insert(padded.end(), detour->begin(), detour->end());
        padded.insert(padded.end(), solved.line.begin() + static_cast<std::ptrdiff_t>(at) + 1, solved.line.end());
        ASSERT_EQ(ReplayToWin(table, padded), "") << "the detour after move " << at + 1 << " is no detour";

        const std::vector<SolverMove> cut = ShortenLine(start, padded);
        EXPECT_LE(cut.size(), solved.line.size()) << "detour after move " << at + 1 << ": " << FormatLine(cut);
        EXPECT_EQ(ReplayToWin(table, cut), "") << "detour after move " << at + 1 << ": " << FormatLine(cut);
    }
    EXPECT_GE(detours, 5);
}

// A line that does not win is given back untouched: there is nothing to
// keep winning.
TEST(LineShortenerTest, ALineThatDoesNotWinIsLeftAsItIs)
{
    const Table table = NumberedDeal(7);
    const SolveResult solved = Solve(table, Budget(false));
    ASSERT_EQ(solved.verdict, Verdict::Won);
    const std::vector<SolverMove> cutShort(solved.line.begin(), solved.line.end() - 3);
    EXPECT_EQ(FormatLine(ShortenLine(StartOf(table), cutShort)), FormatLine(cutShort));
}

// A budget of no moves at all leaves the line as found.
TEST(LineShortenerTest, NoBudgetNoChange)
{
    const Table table = NumberedDeal(7);
    const SolveResult solved = Solve(table, Budget(false));
    ASSERT_EQ(solved.verdict, Verdict::Won);
    EXPECT_EQ(FormatLine(ShortenLine(StartOf(table), solved.line, 0)), FormatLine(solved.line));
    EXPECT_LT(ShortenLine(StartOf(table), solved.line).size(), solved.line.size());
}

} // namespace
} // namespace game2::solver
