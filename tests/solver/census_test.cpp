// SPDX-License-Identifier: GPL-3.0-or-later
// The census on worker threads, and cancelling a search from another
// thread. These run under ThreadSanitizer in CI (tools/test-tsan.sh).
#include "game2/solver/census.h"
#include "game2/solver/numbered_deal.h"
#include "tests/solver/core_replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <sstream>
#include <string>
#include <system_error>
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
    std::vector<std::size_t> lengths;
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
            lengths.push_back(line->size());
            EXPECT_EQ(ReplayToWin(NumberedDeal(deal), *line, true), "") << a[i];
        } else {
            EXPECT_TRUE(a[i] == std::to_string(deal) + " lost" || a[i] == std::to_string(deal) + " unknown (time)" ||
                        a[i] == std::to_string(deal) + " unknown (memory)")
                << a[i];
        }
    }
    EXPECT_EQ(single.won + single.lost + single.unknown, 24u);
    EXPECT_EQ(threaded.won, single.won);
    EXPECT_EQ(threaded.lost, single.lost);
    const std::string summary = "won " + std::to_string(single.won) + ", lost " + std::to_string(single.lost) +
        ", unknown " + std::to_string(single.unknown) + "; total time ";
    EXPECT_EQ(a.back().rfind(summary, 0), 0u) << a.back();
    EXPECT_NE(a.back().find(" s, median time "), std::string::npos) << a.back();

    // The summary's mean and median length of the winning lines.
    ASSERT_FALSE(lengths.empty());
    std::size_t sum = 0;
    for (std::size_t n : lengths)
        sum += n;
    std::sort(lengths.begin(), lengths.end());
    char tail[80];
    std::snprintf(tail, sizeof tail, " ms; winning lines mean %.1f moves, median %zu",
                  static_cast<double>(sum) / static_cast<double>(lengths.size()), lengths[lengths.size() / 2]);
    EXPECT_TRUE(a.back().ends_with(tail)) << a.back() << " should end with" << tail;
    EXPECT_DOUBLE_EQ(single.meanMoves, static_cast<double>(sum) / static_cast<double>(lengths.size()));
    EXPECT_EQ(single.medianMoves, lengths[lengths.size() / 2]);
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

// A deal the solver does not decide before its memory runs out (some
// seconds): undecided after any short time or small budget on any machine,
// however fast or busy.
std::uint32_t HardDeal()
{
    constexpr std::uint32_t Deal = 21138;
    SolveLimits limits;
    limits.time = std::chrono::minutes(10);
    limits.positions = 100000;
    EXPECT_EQ(Solve(NumberedDeal(Deal), limits).verdict, Verdict::Unknown) << "deal " << Deal << " is no longer hard";
    return Deal;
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

// A budget of positions ends the search at the same place on every run,
// however busy the machine: what tests use instead of a time.
TEST(SolverLimitTest, APositionBudgetAnswersTheSameOnEveryRun)
{
    SolveLimits limits;
    limits.time = std::chrono::minutes(10);
    limits.positions = 5000;
    const SolveResult first = Solve(NumberedDeal(HardDeal()), limits);
    const SolveResult second = Solve(NumberedDeal(HardDeal()), limits);
    EXPECT_EQ(first.verdict, Verdict::Unknown);
    EXPECT_FALSE(first.outOfMemory);
    EXPECT_EQ(first.positions, second.positions);
    EXPECT_GE(first.positions, 5000u);
    EXPECT_LT(first.positions, 6000u) << "the budget ends the search within a round of its searches";
}

TEST(CensusTest, AnUnknownLineSaysWhetherTheTimeOrTheMemoryRanOut)
{
    const std::uint32_t deal = HardDeal();
    const struct {
        std::chrono::milliseconds time;
        std::size_t memory;
        const char* note;
    } cases[] = {
        {std::chrono::milliseconds(20), MaxSearchMemory, " unknown (time)"},
        {std::chrono::seconds(60), std::size_t{4} << 20, " unknown (memory)"},
    };
    for (const auto& c : cases) {
        CensusOptions options;
        options.first = deal;
        options.last = deal;
        options.limits.time = c.time;
        options.limits.memoryBytes = c.memory;
        std::ostringstream out;
        const CensusSummary summary = RunCensus(out, options);
        const std::vector<std::string> lines = Lines(out.str());
        ASSERT_EQ(lines.size(), 2u) << out.str();
        EXPECT_EQ(lines[0], std::to_string(deal) + c.note);
        EXPECT_EQ(summary.unknown, 1u);
        EXPECT_EQ(lines[1].rfind("won 0, lost 0, unknown 1; total time ", 0), 0u) << lines[1];
    }
}

// A worker thread that cannot be started ends the census with an error
// before any line is written; the workers already started are ended.
TEST(CensusTest, AWorkerThreadThatCannotStartEndsTheCensus)
{
    const struct {
        unsigned failing; // the start that fails, from 1
        bool outOfMemory; // std::bad_alloc instead of std::system_error
        const char* what;
    } cases[] = {
        {1, false, "cannot start worker thread 1 of 4: "},
        {3, false, "cannot start worker thread 3 of 4: "},
        {4, true, "cannot start worker thread 4 of 4: "},
    };
    for (const auto& c : cases) {
        CensusOptions options;
        options.first = 1;
        options.last = 2000;
        options.jobs = 4;
        unsigned starts = 0;
        options.startThread = [&](std::function<void()> work) {
            if (++starts == c.failing) {
                if (c.outOfMemory)
                    throw std::bad_alloc();
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again), "thread");
            }
            return std::thread(std::move(work));
        };
        std::ostringstream out;
        std::string message;
        const auto started = std::chrono::steady_clock::now();
        try {
            RunCensus(out, options);
        } catch (const CensusThreadError& error) {
            message = error.what();
        }
        EXPECT_EQ(message.rfind(c.what, 0), 0u) << message;
        EXPECT_EQ(out.str(), "");
        // The workers started stop after the deal in hand, long before
        // the 2000 deals are done.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    }
}

} // namespace
} // namespace game2::solver
