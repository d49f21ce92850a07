// SPDX-License-Identifier: GPL-3.0-or-later
// One search of the solver at a time, on a worker thread of its own, for
// the window's thread: the hint and the winnable deal ask here. The search
// works on its own copy of the table; its answer comes back through the
// event loop to the thread that started it, unless it was cancelled first,
// so the window never waits for it.
#pragma once

#include "game2/core/table.h"
#include "game2/solver/solver.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

class SolverRun : public QObject {
public:
    using Answer = std::function<void(const game2::solver::SolveResult& result)>;

    SolverRun() = default;
    ~SolverRun() override { Cancel(); }
    SolverRun(const SolverRun&) = delete;
    SolverRun& operator=(const SolverRun&) = delete;

    // Searches from `table` within `limit`; `answer` runs on this object's
    // thread once the search has answered. A search still running is
    // cancelled first.
    void Start(const game2::Table& table, std::chrono::milliseconds limit, Answer answer);
    // Ends a search still running; its answer never comes.
    void Cancel();
    bool Running() const { return running_; }

private:
    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::uint64_t generation_ = 0;
    bool running_ = false;
};
