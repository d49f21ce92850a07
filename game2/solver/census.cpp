// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/solver/census.h"

#include "game2/solver/numbered_deal.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace game2::solver {

namespace {

// Workers run at most this many deals ahead of the line written last, so
// that a long range keeps only a window of results in memory.
constexpr std::uint64_t AheadPerJob = 256;

struct DealResult {
    Verdict verdict = Verdict::Unknown;
    std::string line;
    std::chrono::nanoseconds elapsed{0};
};

class DealQueue {
public:
    DealQueue(std::uint64_t count, std::uint64_t window) : count_(count), window_(window) { }

    // The next deal offset to solve; false when all are handed out.
    bool Claim(std::uint64_t& offset)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return claimed_ >= count_ || claimed_ < written_ + window_; });
        if (claimed_ >= count_)
            return false;
        offset = claimed_++;
        return true;
    }

    void Finish(std::uint64_t offset, DealResult result)
    {
        {
            std::lock_guard lock(mutex_);
            done_.emplace(offset, std::move(result));
        }
        changed_.notify_all();
    }

    // The result of deal offset `written_`, waiting for it.
    DealResult NextInOrder()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return done_.count(written_) != 0; });
        auto it = done_.find(written_);
        DealResult result = std::move(it->second);
        done_.erase(it);
        ++written_;
        lock.unlock();
        changed_.notify_all();
        return result;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::uint64_t, DealResult> done_;
    const std::uint64_t count_;
    const std::uint64_t window_;
    std::uint64_t claimed_ = 0;
    std::uint64_t written_ = 0;
};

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

CensusSummary RunCensus(std::ostream& out, const CensusOptions& options, const std::atomic<bool>* cancel)
{
    CensusSummary summary;
    if (options.last < options.first)
        return summary;
    const std::uint64_t count = std::uint64_t{options.last} - options.first + 1;
    const unsigned jobs = std::max(1u, options.jobs);
    DealQueue queue(count, AheadPerJob * jobs);

    auto work = [&] {
        std::uint64_t offset = 0;
        while (queue.Claim(offset)) {
            const auto number = static_cast<std::uint32_t>(options.first + offset);
            DealResult deal;
            std::string text = std::to_string(number) + ' ';
            if (!(cancel && cancel->load())) {
                const SolveResult solved = Solve(NumberedDeal(number), options.limits, cancel);
                deal.verdict = solved.verdict;
                deal.elapsed = solved.elapsed;
                text += VerdictName(solved.verdict);
                if (solved.verdict == Verdict::Won) {
                    text += ' ' + std::to_string(solved.line.size()) + ':';
                    if (!solved.line.empty())
                        text += ' ' + FormatLine(solved.line);
                }
            } else {
                text += VerdictName(Verdict::Unknown);
            }
            deal.line = std::move(text);
            queue.Finish(offset, std::move(deal));
        }
    };
    std::vector<std::thread> workers;
    for (unsigned j = 0; j < jobs; ++j)
        workers.emplace_back(work);

    std::vector<std::chrono::nanoseconds> times;
    times.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, std::uint64_t{1} << 24)));
    for (std::uint64_t i = 0; i < count; ++i) {
        const DealResult deal = queue.NextInOrder();
        out << deal.line << '\n';
        switch (deal.verdict) {
        case Verdict::Won: ++summary.won; break;
        case Verdict::Lost: ++summary.lost; break;
        case Verdict::Unknown: ++summary.unknown; break;
        }
        summary.totalTime += deal.elapsed;
        times.push_back(deal.elapsed);
    }
    for (std::thread& worker : workers)
        worker.join();

    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
    summary.medianTime = times[times.size() / 2];
    out << "won " << summary.won << ", lost " << summary.lost << ", unknown " << summary.unknown << "; total time "
        << Seconds(summary.totalTime) << ", median time " << Milliseconds(summary.medianTime) << '\n';
    out.flush();
    return summary;
}

} // namespace game2::solver
