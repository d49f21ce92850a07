// SPDX-License-Identifier: GPL-3.0-or-later
// The census on worker threads, and cancelling a search from another
// thread. These run under ThreadSanitizer in CI (tools/test-tsan.sh).
#include "game2/solver/census.h"
#include "game2/solver/numbered_deal.h"
#include "tests/solver/core_replay.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace game2::solver {
namespace {

using testing::ReplayToWin;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A deal's line without the verdict's details: "17 won", "18 lost".
std::string Head(const std::string& line)
{
    const std::size_t second = line.find(' ', line.find(' ') + 1);
    return line.substr(0, second);
}

TEST(CensusTest, LinesInDealOrderWhateverTheThreads)
{
    CensusOptions options;
    options.first = 40;
    options.last = 63;
    options.limits.time = std::chrono::milliseconds(2000);
    std::ostringstream one;
    options.jobs = 1;
    const CensusSummary single = RunCensus(one, options);
    std::ostringstream three;
    options.jobs = 3;
    const CensusSummary threaded = RunCensus(three, options);

    const std::vector<std::string> a = Lines(one.str());
    const std::vector<std::string> b = Lines(three.str());
    ASSERT_EQ(a.size(), 25u);
    ASSERT_EQ(b.size(), 25u);
    for (std::size_t i = 0; i < 24; ++i) {
        const std::uint32_t deal = 40 + static_cast<std::uint32_t>(i);
        EXPECT_EQ(a[i].rfind(std::to_string(deal) + ' ', 0), 0u) << a[i];
        // The search is the same on any thread; only a limit met by one run
        // and not the other could differ, and 2 s is far above these deals.
        EXPECT_EQ(a[i], b[i]);
        if (Head(a[i]) == std::to_string(deal) + " won") {
            // "N won M: <moves>": M counts the tokens, which win the deal.
            const std::size_t colon = a[i].find(':');
            ASSERT_NE(colon, std::string::npos) << a[i];
            const auto line = ParseLine(a[i].substr(colon + 1));
            ASSERT_TRUE(line) << a[i];
            const std::string count = a[i].substr(Head(a[i]).size() + 1, colon - Head(a[i]).size() - 1);
            EXPECT_EQ(count, std::to_string(line->size()));
            EXPECT_EQ(ReplayToWin(NumberedDeal(deal), *line, true), "") << a[i];
        } else {
            EXPECT_TRUE(a[i] == std::to_string(deal) + " lost" || a[i] == std::to_string(deal) + " unknown") << a[i];
        }
    }
    EXPECT_EQ(single.won + single.lost + single.unknown, 24u);
    EXPECT_EQ(threaded.won, single.won);
    EXPECT_EQ(threaded.lost, single.lost);
    const std::string summary = "won " + std::to_string(single.won) + ", lost " + std::to_string(single.lost) +
        ", unknown " + std::to_string(single.unknown) + "; total time ";
    EXPECT_EQ(a.back().rfind(summary, 0), 0u) << a.back();
    EXPECT_NE(a.back().find(" s, median time "), std::string::npos) << a.back();
}

TEST(CensusTest, CancelEndsTheCensusWithTheRestUnknown)
{
    CensusOptions options;
    options.first = 1;
    options.last = 100000;
    options.jobs = 2;
    std::atomic<bool> cancel{false};
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cancel = true;
    });
    std::ostringstream out;
    const auto started = std::chrono::steady_clock::now();
    const CensusSummary summary = RunCensus(out, options, &cancel);
    canceller.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    EXPECT_EQ(summary.won + summary.lost + summary.unknown, 100000u);
    EXPECT_GT(summary.unknown, 90000u);
    EXPECT_EQ(Lines(out.str()).size(), 100001u);
}

// The first deal the solver does not decide within 50 ms.
std::uint32_t HardDeal()
{
    SolveLimits limits;
    limits.time = std::chrono::milliseconds(50);
    for (std::uint32_t deal = 1;; ++deal)
        if (Solve(NumberedDeal(deal), limits).verdict == Verdict::Unknown)
            return deal;
}

TEST(SolverCancelTest, AFlagSetFromAnotherThreadEndsTheSearch)
{
    // Cancelled after 50 ms, the search of a hard deal answers unknown
    // well before its own limit.
    const std::uint32_t deal = HardDeal();
    SolveLimits limits;
    limits.time = std::chrono::seconds(60);
    std::atomic<bool> cancel{false};
    SolveResult result;
    std::thread worker([&] { result = Solve(NumberedDeal(deal), limits, &cancel); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    cancel = true;
    worker.join();
    EXPECT_EQ(result.verdict, Verdict::Unknown);
    EXPECT_TRUE(result.cancelled);
    EXPECT_LT(result.elapsed, std::chrono::seconds(10));
}

TEST(SolverLimitTest, TimeAndMemoryLimitsAnswerUnknown)
{
    const std::uint32_t deal = HardDeal();
    SolveLimits limits;
    limits.time = std::chrono::milliseconds(20);
    const SolveResult timed = Solve(NumberedDeal(deal), limits);
    EXPECT_EQ(timed.verdict, Verdict::Unknown);
    EXPECT_FALSE(timed.cancelled);

    limits.time = std::chrono::seconds(60);
    limits.memoryBytes = std::size_t{4} << 20;
    const SolveResult small = Solve(NumberedDeal(deal), limits);
    EXPECT_EQ(small.verdict, Verdict::Unknown);
    EXPECT_TRUE(small.outOfMemory);
}

} // namespace
} // namespace game2::solver
