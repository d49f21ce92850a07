// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/solver/census.h"

#include "game2/solver/numbered_deal.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace game2::solver {

namespace {

// Workers run at most this many deals ahead of the line written last, so
// that a long range keeps only a window of results in memory.
constexpr std::uint64_t AheadPerJob = 256;

enum class Ending { Decided, Time, Memory, Cancelled };

struct DealResult {
    Verdict verdict = Verdict::Unknown;
    Ending ending = Ending::Decided;
    std::string won;       // with Won: " M: <moves>"
    std::size_t moves = 0; // with Won: M
    std::chrono::nanoseconds elapsed{0};
};

// The results wait in a ring of slots made at the start, one for each deal
// a worker may be ahead: handing a result over takes no memory, so a deal
// whose search ran out of it is still written.
class DealQueue {
public:
    DealQueue(std::uint64_t count, std::uint64_t window)
        : count_(count), window_(std::min(window, count)), done_(static_cast<std::size_t>(window_))
    {
    }

    // The next deal offset to solve; false when all are handed out or the
    // census stops.
    bool Claim(std::uint64_t& offset)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock,
                      [&] { return stopped_ || (open_ && (claimed_ >= count_ || claimed_ < written_ + window_)); });
        if (stopped_ || claimed_ >= count_)
            return false;
        offset = claimed_++;
        return true;
    }

    void Finish(std::uint64_t offset, DealResult&& result)
    {
        {
            std::lock_guard lock(mutex_);
            done_[Slot(offset)] = std::move(result);
        }
        changed_.notify_all();
    }

    // The result of deal offset `written_`, waiting for it; every `poll`
    // while it waits, `idle` runs.
    template <typename Idle> DealResult NextInOrder(Idle idle)
    {
        std::unique_lock lock(mutex_);
        while (
            !changed_.wait_for(lock, std::chrono::milliseconds(20), [&] { return done_[Slot(written_)].has_value(); }))
            idle();
        DealResult result = std::move(*done_[Slot(written_)]);
        done_[Slot(written_)].reset();
        ++written_;
        lock.unlock();
        changed_.notify_all();
        return result;
    }

    // Deals are handed out from now on.
    void Open()
    {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }

    // No more deals are handed out.
    void Stop()
    {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
    }

private:
    std::size_t Slot(std::uint64_t offset) const { return static_cast<std::size_t>(offset % window_); }

    std::mutex mutex_;
    std::condition_variable changed_;
    const std::uint64_t count_;
    const std::uint64_t window_;
    std::vector<std::optional<DealResult>> done_;
    std::uint64_t claimed_ = 0;
    std::uint64_t written_ = 0;
    bool open_ = false;
    bool stopped_ = false;
};

DealResult SolveDeal(std::uint32_t number, const SolveLimits& limits, const std::atomic<bool>& stop)
{
    DealResult deal;
    if (stop.load()) {
        deal.ending = Ending::Cancelled;
        return deal;
    }
    try {
        const SolveResult solved = Solve(NumberedDeal(number), limits, &stop);
        deal.verdict = solved.verdict;
        deal.elapsed = solved.elapsed;
        if (solved.verdict == Verdict::Unknown)
            deal.ending = solved.cancelled ? Ending::Cancelled : solved.outOfMemory ? Ending::Memory : Ending::Time;
        if (solved.verdict == Verdict::Won) {
            deal.moves = solved.line.size();
            deal.won = ' ' + std::to_string(deal.moves) + ':';
            if (!solved.line.empty())
                deal.won += ' ' + FormatLine(solved.line);
        }
    } catch (const std::bad_alloc&) {
        // The line of a won deal could not be written down: unknown too.
        deal = DealResult{};
        deal.ending = Ending::Memory;
    }
    return deal;
}

const char* EndingNote(Ending ending)
{
    switch (ending) {
    case Ending::Decided: return "";
    case Ending::Time: return " (time)";
    case Ending::Memory: return " (memory)";
    case Ending::Cancelled: return " (cancelled)";
    }
    return "";
}

std::string Milliseconds(std::chrono::nanoseconds t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms", std::chrono::duration<double, std::milli>(t).count());
    return text;
}

std::string Seconds(std::chrono::nanoseconds t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", std::chrono::duration<double>(t).count());
    return text;
}

} // namespace

std::size_t DefaultCensusMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<std::size_t>(pages) / 2 * static_cast<std::size_t>(pageSize);
}

std::size_t SearchMemory(std::size_t total, unsigned jobs)
{
    return std::min(MaxSearchMemory, total / std::max(1u, jobs));
}

CensusSummary RunCensus(std::ostream& out, const CensusOptions& options, const std::atomic<bool>* cancel)
{
    CensusSummary summary;
    if (options.last < options.first)
        return summary;
    const std::uint64_t count = std::uint64_t{options.last} - options.first + 1;
    const unsigned jobs = std::max(1u, options.jobs);
    DealQueue queue(count, AheadPerJob * jobs);
    // What the searches see: set when the caller cancels or the census
    // cannot go on.
    std::atomic<bool> stop{false};
    auto passOnCancel = [&] {
        if (cancel && cancel->load())
            stop.store(true);
    };

    auto work = [&] {
        std::uint64_t offset = 0;
        while (queue.Claim(offset))
            queue.Finish(offset, SolveDeal(static_cast<std::uint32_t>(options.first + offset), options.limits, stop));
    };
    std::vector<std::thread> workers;
    auto endWorkers = [&] {
        for (std::thread& worker : workers)
            worker.join();
    };
    try {
        workers.reserve(jobs);
        for (unsigned j = 0; j < jobs; ++j)
            workers.push_back(options.startThread ? options.startThread(work) : std::thread(work));
        // Every worker is up before the first search takes memory that a
        // thread still to start would need.
        queue.Open();
    } catch (const std::exception& error) {
        // std::system_error from the system, or std::bad_alloc for the
        // thread's own record.
        stop.store(true);
        queue.Stop();
        endWorkers();
        throw CensusThreadError("cannot start worker thread " + std::to_string(workers.size() + 1) + " of " +
                                std::to_string(jobs) + ": " + error.what());
    }

    std::vector<std::chrono::nanoseconds> times;
    times.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, std::uint64_t{1} << 24)));
    std::vector<std::size_t> lengths;
    for (std::uint64_t i = 0; i < count; ++i) {
        const DealResult deal = queue.NextInOrder(passOnCancel);
        out << (options.first + i) << ' ' << VerdictName(deal.verdict) << deal.won << EndingNote(deal.ending) << '\n';
        switch (deal.verdict) {
        case Verdict::Won:
            ++summary.won;
            lengths.push_back(deal.moves);
            break;
        case Verdict::Lost: ++summary.lost; break;
        case Verdict::Unknown: ++summary.unknown; break;
        }
        summary.totalTime += deal.elapsed;
        times.push_back(deal.elapsed);
    }
    endWorkers();

    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
    summary.medianTime = times[times.size() / 2];
    out << "won " << summary.won << ", lost " << summary.lost << ", unknown " << summary.unknown << "; total time "
        << Seconds(summary.totalTime) << ", median time " << Milliseconds(summary.medianTime);
    if (!lengths.empty()) {
        std::size_t sum = 0;
        for (std::size_t n : lengths)
            sum += n;
        summary.meanMoves = static_cast<double>(sum) / static_cast<double>(lengths.size());
        std::nth_element(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2),
                         lengths.end());
        summary.medianMoves = lengths[lengths.size() / 2];
        char text[64];
        std::snprintf(text, sizeof text, "; winning lines mean %.1f moves, median %zu", summary.meanMoves,
                      summary.medianMoves);
        out << text;
    }
    out << '\n';
    out.flush();
    return summary;
}

} // namespace game2::solver
