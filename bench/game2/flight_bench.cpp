// SPDX-License-Identifier: GPL-3.0-or-later
// One card flight to its Pile (AnimateCard) with the waits between its
// frames at zero, so that only the drawing and the flight's timer are timed:
// the start frame, the steps (each from a tick of the flight's timer) and
// the card at its Pile, each shown on the window at once. The wait asked
// for after each frame marks its end, so every step is timed on its own
// (its timer tick included); the counters give the time of
// one step (mean, median, 99th percentile and slowest: on a busy machine
// the slowest is mostly the time the process waited for a processor, so
// the processor time of the slowest step is given as well), of the start
// frame and of the landing.
#include "bench/game2/bench_window.h"
#include "game2/core/cards.h"
#include "platform/pause.h"

#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The processor time this thread has used, in microseconds.
double ThreadMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

void BM_CardFlight(benchmark::State& state)
{
    const bool smallCards = state.range(0) != 0;
    auto form = bench::OpenTable(smallCards, state);
    if (!form)
        return;
    // Speed 10: the shortest pause per step, which the seam makes zero.
    form->SetMoveDelay(1);
    std::vector<Clock::time_point> frameEnds;
    std::vector<double> frameProcessorEnds;
    frameEnds.reserve(16);
    frameProcessorEnds.reserve(16);
    platform::SetPauseRecorder([&](int) {
        frameEnds.push_back(Clock::now());
        frameProcessorEnds.push_back(ThreadMicroseconds());
    });

    // The last card of Column 0 to the last Pile: far across and far up, so
    // the flight takes all its steps.
    const game2::Table& table = form->Session().Table();
    const int slot = game2::LastSlot(table, 0);
    const int card = table.Columns[0].card[slot];
    const int fromX = table.Columns[0].x[slot];
    const int fromY = table.Columns[0].y[slot];
    const game2::PlaceRec& pile = table.Piles[game2::PileCount - 1];

    std::vector<double> stepTimes;
    stepTimes.reserve(1 << 16);
    double slowestProcessor = 0;
    double startTotal = 0;
    double landingTotal = 0;
    long steps = 0;
    long flights = 0;
    for (auto _ : state) {
        frameEnds.clear();
        frameProcessorEnds.clear();
        const Clock::time_point start = Clock::now();
        // The steps come from the flight's timer, run by the event loop as
        // the program's own runs it, until the card has landed.
        QEventLoop loop;
        form->TableArea()->AnimateCard(card, fromX, fromY, pile.x, pile.y, [&loop] { loop.quit(); });
        loop.exec();
        const Clock::time_point end = Clock::now();
        if (frameEnds.empty()) {
            state.SkipWithError("the flight showed no frame");
            break;
        }
        startTotal += Microseconds(frameEnds.front() - start);
        landingTotal += Microseconds(end - frameEnds.back());
        for (std::size_t i = 1; i < frameEnds.size(); ++i) {
            stepTimes.push_back(Microseconds(frameEnds[i] - frameEnds[i - 1]));
            slowestProcessor = std::max(slowestProcessor, frameProcessorEnds[i] - frameProcessorEnds[i - 1]);
            ++steps;
        }
        ++flights;
    }
    platform::SetPauseRecorder({});
    if (flights > 0 && steps > 0) {
        state.counters["steps"] = double(steps) / double(flights);
        double total = 0;
        for (const double step : stepTimes)
            total += step;
        std::sort(stepTimes.begin(), stepTimes.end());
        state.counters["step_us"] = total / double(steps);
        state.counters["step_median_us"] = stepTimes[stepTimes.size() / 2];
        state.counters["step_p99_us"] = stepTimes[std::min(stepTimes.size() - 1, stepTimes.size() * 99 / 100)];
        state.counters["slowest_step_us"] = stepTimes.back();
        state.counters["slowest_step_cpu_us"] = slowestProcessor;
        state.counters["start_frame_us"] = startTotal / double(flights);
        state.counters["landing_us"] = landingTotal / double(flights);
    }
    state.SetLabel(bench::CardsLabel(smallCards));
    bench::CloseTable(form);
}
BENCHMARK(BM_CardFlight)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
