// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/session/solver_run.h"

#include <QMetaObject>

// Cancel first joins any earlier worker, so assigning `worker_` below never replaces a thread
// still joinable. The new generation marks this search, and the cancel flag is shared so the
// worker still holds it after `cancel_` is replaced.
void SolverRun::Start(const game2::Table& table, std::chrono::milliseconds limit, Answer answer)
{
    Cancel();
    const std::uint64_t generation = ++generation_;
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    cancel_ = cancel;
    running_ = true;
    worker_ = std::thread([this, table, limit, answer = std::move(answer), generation, cancel] {
        game2::solver::SolveLimits limits;
        limits.time = limit;
        game2::solver::SolveResult result = game2::solver::Solve(table, limits, cancel.get());
        // A cancelled search posts nothing; Cancel joins its thread.
        if (cancel->load())
            return;
        // Back on the window's thread; a search cancelled or replaced in the
        // meantime answers nothing. The call is dropped with this object.
        QMetaObject::invokeMethod(
            this,
            [this, generation, answer, result = std::move(result)] {
                // A Cancel or a newer Start has raised `generation_`, so this answer belongs to a
                // search no longer wanted.
                if (generation != generation_)
                    return;
                running_ = false;
                // Posting this call was the worker's last step, so the join only waits for its
                // thread to end.
                if (worker_.joinable())
                    worker_.join();
                answer(result);
            },
            Qt::QueuedConnection);
    });
}

// Raising the generation drops an answer already queued, the flag asks the search to stop, and the
// join blocks this thread until the worker has returned.
void SolverRun::Cancel()
{
    ++generation_;
    running_ = false;
    if (cancel_)
        cancel_->store(true);
    if (worker_.joinable())
        worker_.join();
}
