// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's figures over a range of numbered deals on one thread: the
// share decided (won or proven lost), the median and slowest time, the
// peak memory of the process, the length of the winning lines (as the
// search found them and as shortened), and how the time grows with the
// number of positions searched. The machine's load average is printed
// before and after, and beside each wall-clock median the median of the
// processor time the thread took, which a busy machine does not inflate.
//
//   census_figures [FIRST LAST [LIMIT_MS [MEMORY_MIB]]]   (default 1 10000 1000 192)
#include "game2/solver/numbered_deal.h"
#include "game2/solver/solver.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace game2::solver;

namespace {

double Ms(std::chrono::nanoseconds t) { return std::chrono::duration<double, std::milli>(t).count(); }

// Takes the vector by value so that nth_element may reorder the copy. An empty vector gives 0.
// With an even count the upper middle value wins, e.g. {1, 2, 3, 4} gives index 2, which is 3.
double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double Mean(const std::vector<double>& v)
{
    double sum = 0;
    for (double x : v)
        sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

// Processor time of the calling thread in milliseconds, taken around each solve so that waiting
// for a processor does not count.
double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Prints nothing unless all three load averages (1, 5 and 15 minutes) were read.
void PrintLoad(const char* when)
{
    double load[3] = {};
    if (getloadavg(load, 3) == 3)
        std::printf("load average %s: %.2f %.2f %.2f\n", when, load[0], load[1], load[2]);
}

// Like Median, an empty list gives 0 rather than dereferencing an end iterator.
double Longest(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

} // namespace

int main(int argc, char** argv)
{
    // Both bounds are read only when both are given (argc > 2): a single argument is ignored and
    // the range stays 1 to 10000.
    const unsigned long first = argc > 2 ? std::strtoul(argv[1], nullptr, 10) : 1;
    const unsigned long last = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 10000;
    SolveLimits limits;
    if (argc > 3)
        limits.time = std::chrono::milliseconds(std::strtol(argv[3], nullptr, 10));
    // The limit is given in MiB and shifted left by 20 into bytes, e.g. 192 becomes 201326592.
    if (argc > 4)
        limits.memoryBytes = std::strtoull(argv[4], nullptr, 10) << 20;

    // One record per deal, kept so that the position groups at the end can be built after the
    // loop.
    struct Row {
        std::uint64_t positions;
        double ms;
        Verdict verdict;
    };
    std::vector<Row> rows;
    std::vector<double> decidedMs;
    std::vector<double> decidedCpuMs;
    std::string undecided;
    std::vector<double> foundLengths;
    std::vector<double> lengths;
    std::uint64_t won = 0, lost = 0, unknown = 0;
    double slowest = 0;
    unsigned long slowestDeal = first;
    PrintLoad("before");
    for (unsigned long n = first; n <= last; ++n) {
        const double cpuBefore = ThreadCpuMs();
        const SolveResult r = Solve(NumberedDeal(static_cast<std::uint32_t>(n)), limits);
        const double cpuMs = ThreadCpuMs() - cpuBefore;
        // The wall-clock time is the solver's own r.elapsed, while cpuMs is measured here around
        // the whole Solve call.
        const double ms = Ms(r.elapsed);
        rows.push_back({r.positions, ms, r.verdict});
        if (r.verdict == Verdict::Won) {
            ++won;
            foundLengths.push_back(static_cast<double>(r.foundLength));
            lengths.push_back(static_cast<double>(r.line.size()));
        } else if (r.verdict == Verdict::Lost)
            ++lost;
        else {
            ++unknown;
            // Each number is added with a leading space, so the line reads "undecided: 17 42", and
            // " none" keeps the same spacing.
            undecided += ' ' + std::to_string(n);
        }
        // Only won or lost deals feed the decide medians; Unknown ones are counted only in the
        // all-deals median.
        if (r.verdict != Verdict::Unknown) {
            decidedMs.push_back(ms);
            decidedCpuMs.push_back(cpuMs);
        }
        // The strict comparison keeps the earliest of equally slow deals.
        if (ms > slowest) {
            slowest = ms;
            slowestDeal = n;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    PrintLoad("after");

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
    std::printf("median processor time to decide %.2f ms\n", Median(decidedCpuMs));
    std::printf("undecided:%s\n", undecided.empty() ? " none" : undecided.c_str());
    // ru_maxrss is in kibibytes on Linux, hence the division by 1024.
    std::printf("peak memory %.1f MiB\n", usage.ru_maxrss / 1024.0);
    std::printf("winning lines as found: mean %.1f moves, median %.0f, longest %.0f\n", Mean(foundLengths),
                Median(foundLengths), Longest(foundLengths));
    std::printf("winning lines shortened: mean %.1f moves, median %.0f, longest %.0f\n", Mean(lengths), Median(lengths),
                Longest(lengths));

    // Easy to hard: deals grouped by the positions their search took.
    std::printf("\n%-22s %7s %12s %12s\n", "positions searched", "deals", "median ms", "slowest ms");
    std::uint64_t low = 0;
    // Groups run 0-100, 101-1009, 1010-10099, and so on, each new high being high*10+9. The loop
    // stops once low passes 100000000, so the last group is 10100000-100999999, and a deal above
    // that falls in no group.
    for (std::uint64_t high = 100; low <= 100000000; low = high + 1, high = high * 10 + 9) {
        std::vector<double> ms;
        for (const Row& r : rows)
            if (r.positions >= low && r.positions <= high)
                ms.push_back(r.ms);
        // Empty groups print no row.
        if (ms.empty())
            continue;
        // The widest label here, 10100000-100999999, takes 18 characters, well inside 32.
        char range[32];
        std::snprintf(range, sizeof range, "%llu-%llu", static_cast<unsigned long long>(low),
                      static_cast<unsigned long long>(high));
        std::printf("%-22s %7zu %12.2f %12.1f\n", range, ms.size(), Median(ms),
                    *std::max_element(ms.begin(), ms.end()));
    }
    return 0;
}
