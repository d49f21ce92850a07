// SPDX-License-Identifier: GPL-3.0-or-later
// The census of numbered deals: each deal of a range solved, one line per
// deal in deal order, and a last line that sums them up.
//
//   17 won 92: 3a 15 ... 8p
//   18 lost
//   19 unknown
//   won 2, lost 1, unknown 0; total time 0.41 s, median time 2.17 ms
//
// The deals are shared out to worker threads; the lines are written by
// the calling thread as soon as every deal before them is done.
#pragma once

#include "game2/solver/solver.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ostream>

namespace game2::solver {

struct CensusOptions {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    SolveLimits limits;
    unsigned jobs = 1;
};

struct CensusSummary {
    std::uint64_t won = 0;
    std::uint64_t lost = 0;
    std::uint64_t unknown = 0;
    std::chrono::nanoseconds totalTime{0};  // the solver's time, summed over the deals
    std::chrono::nanoseconds medianTime{0}; // of one deal
};

// `cancel` may be null; when it turns true the deals not yet solved count
// as unknown and the census ends soon.
CensusSummary RunCensus(std::ostream& out, const CensusOptions& options, const std::atomic<bool>* cancel = nullptr);

} // namespace game2::solver
