// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's figures over a range of numbered deals on one thread: the
// share decided (won or proven lost), the median and slowest time, the
// peak memory of the process, and how the time grows with the number of
// positions searched.
//
//   census_figures [FIRST LAST [LIMIT_MS [MEMORY_MIB]]]   (default 1 10000 1000 192)
#include "game2/solver/numbered_deal.h"
#include "game2/solver/solver.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace game2::solver;

namespace {

double Ms(std::chrono::nanoseconds t) { return std::chrono::duration<double, std::milli>(t).count(); }

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const unsigned long first = argc > 2 ? std::strtoul(argv[1], nullptr, 10) : 1;
    const unsigned long last = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 10000;
    SolveLimits limits;
    if (argc > 3)
        limits.time = std::chrono::milliseconds(std::strtol(argv[3], nullptr, 10));
    if (argc > 4)
        limits.memoryBytes = std::strtoull(argv[4], nullptr, 10) << 20;

    struct Row {
        std::uint64_t positions;
        double ms;
        Verdict verdict;
    };
    std::vector<Row> rows;
    std::vector<double> decidedMs;
    std::uint64_t won = 0, lost = 0, unknown = 0;
    double slowest = 0;
    unsigned long slowestDeal = first;
    for (unsigned long n = first; n <= last; ++n) {
        const SolveResult r = Solve(NumberedDeal(static_cast<std::uint32_t>(n)), limits);
        const double ms = Ms(r.elapsed);
        rows.push_back({r.positions, ms, r.verdict});
        if (r.verdict == Verdict::Won)
            ++won;
        else if (r.verdict == Verdict::Lost)
            ++lost;
        else
            ++unknown;
        if (r.verdict != Verdict::Unknown)
            decidedMs.push_back(ms);
        if (ms > slowest) {
            slowest = ms;
            slowestDeal = n;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);

    const double total = static_cast<double>(rows.size());
    std::vector<double> allMs;
    for (const Row& r : rows)
        allMs.push_back(r.ms);
    std::printf("deals %lu-%lu, limit %lld ms, one thread\n", first, last, static_cast<long long>(limits.time.count()));
    std::printf("won %llu (%.2f %%), lost %llu (%.2f %%), unknown %llu (%.2f %%); decided %.2f %%\n",
                static_cast<unsigned long long>(won), 100.0 * won / total, static_cast<unsigned long long>(lost),
                100.0 * lost / total, static_cast<unsigned long long>(unknown), 100.0 * unknown / total,
                100.0 * (won + lost) / total);
    std::printf("median time to decide %.2f ms, median of all deals %.2f ms, slowest %.1f ms (deal %lu)\n",
                Median(decidedMs), Median(allMs), slowest, slowestDeal);
    std::printf("peak memory %.1f MiB\n", usage.ru_maxrss / 1024.0);

    // Easy to hard: deals grouped by the positions their search took.
    std::printf("\n%-22s %7s %12s %12s\n", "positions searched", "deals", "median ms", "slowest ms");
    std::uint64_t low = 0;
    for (std::uint64_t high = 100; low <= 100000000; low = high + 1, high = high * 10 + 9) {
        std::vector<double> ms;
        for (const Row& r : rows)
            if (r.positions >= low && r.positions <= high)
                ms.push_back(r.ms);
        if (ms.empty())
            continue;
        char range[32];
        std::snprintf(range, sizeof range, "%llu-%llu", static_cast<unsigned long long>(low),
                      static_cast<unsigned long long>(high));
        std::printf("%-22s %7zu %12.2f %12.1f\n", range, ms.size(), Median(ms),
                    *std::max_element(ms.begin(), ms.end()));
    }
    return 0;
}
