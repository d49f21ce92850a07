// SPDX-License-Identifier: GPL-3.0-or-later
// The census of line lengths: over a fixed range of deals, the winning
// lines the solver gives (the hint's lines) are 50 moves long or less on
// average. A budget of positions instead of a time, so that the same
// lines come out on any machine, however busy.
#include "game2/solver/numbered_deal.h"
#include "game2/solver/solver.h"

#include <gtest/gtest.h>

namespace game2::solver {
namespace {

TEST(LineLengthCensusTest, MeanLineOfDealsOneToAThousandIsAtMostFiftyMoves)
{
    SolveLimits limits;
    limits.time = std::chrono::minutes(10);
    limits.positions = 1000000;
    std::size_t moves = 0;
    std::size_t found = 0;
    int won = 0;
    for (std::uint32_t deal = 1; deal <= 1000; ++deal) {
        const SolveResult result = Solve(NumberedDeal(deal), limits);
        if (result.verdict != Verdict::Won)
            continue;
        ++won;
        moves += result.line.size();
        found += result.foundLength;
    }
    const double mean = static_cast<double>(moves) / won;
    RecordProperty("won", won);
    RecordProperty("mean_moves_x10", static_cast<int>(mean * 10));
    RecordProperty("mean_found_x10", static_cast<int>(10.0 * static_cast<double>(found) / won));
    EXPECT_GE(won, 995);
    EXPECT_LE(mean, 50.0) << won << " lines, " << moves << " moves; as found " << found;
}

} // namespace
} // namespace game2::solver
