// SPDX-License-Identifier: GPL-3.0-or-later
// The census of numbered deals: each deal of a range solved, one line per
// deal in deal order, and a last line that sums them up.
//
//   17 won 92: 3a 15 ... 8p
//   18 lost
//   19 unknown (time)
//   20 unknown (memory)
//   won 2, lost 1, unknown 1; total time 0.41 s, median time 2.17 ms; winning lines mean 48.5 moves, median 47
//
// (the part on the winning lines only when a deal was won)
// An unknown deal says what ended its search: the time limit, or the
// memory (its share of the memory ran out, or an allocation failed). A
// census cancelled from outside writes "unknown (cancelled)" for the deals
// it did not finish.
//
// The deals are shared out to worker threads; the lines are written by
// the calling thread as soon as every deal before them is done.
#pragma once

#include "game2/solver/solver.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <thread>

namespace game2::solver {

// The most memory one search of the census may take.
constexpr std::size_t MaxSearchMemory = std::size_t{192} << 20;

// Half the machine's physical memory: the census's default for all its
// searches together. 0 when the system does not tell.
std::size_t DefaultCensusMemory();

// Each search's memory when `jobs` searches run at once within `total`:
// an equal share, at most MaxSearchMemory.
std::size_t SearchMemory(std::size_t total, unsigned jobs);

struct CensusOptions {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    SolveLimits limits; // limits.memoryBytes is each search's own
    unsigned jobs = 1;
    // Starts one worker thread; empty: std::thread. Tests put a starter
    // here that fails.
    std::function<std::thread(std::function<void()>)> startThread;
};

// A worker thread could not be started. No deal line was written.
class CensusThreadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CensusSummary {
    std::uint64_t won = 0;
    std::uint64_t lost = 0;
    std::uint64_t unknown = 0;
    std::chrono::nanoseconds totalTime{0};  // the solver's time, summed over the deals
    std::chrono::nanoseconds medianTime{0}; // of one deal
    double meanMoves = 0;                   // of the won deals' lines
    std::size_t medianMoves = 0;
};

// `cancel` may be null; when it turns true the deals not yet solved count
// as unknown and the census ends soon. Throws CensusThreadError when a
// worker thread cannot be started, after the ones started have ended.
CensusSummary RunCensus(std::ostream& out, const CensusOptions& options, const std::atomic<bool>* cancel = nullptr);

} // namespace game2::solver
