// SPDX-License-Identifier: GPL-3.0-or-later
// One pass of the game loop with nothing to do: a dealt table whose
// automatic transfer is held (as at the start of a game, before the
// player's first move), so the pass runs the next-move check, applies the
// command states and finds the cards-left count unchanged. With events:1
// the pass also handles the (empty) event queue first, as the loop does.
#include "bench/game2/bench_window.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_GameLoopIdlePass(benchmark::State& state)
{
    const bool withEvents = state.range(0) != 0;
    auto form = bench::OpenTable(false, state);
    if (!form)
        return;
    game2::Table held = form->Session().Table();
    held.AutoTransferHeld = true;
    form->Session().LayTable(held);
    GameFlags running = form->Session().Flags();
    running.CheckActive = true;
    running.MovesLeft = true;
    form->Session().LayFlags(running);
    const game2::Table& table = form->Session().Table();
    const GameFlags& flags = form->Session().Flags();
    // The first pass writes the cards-left count; the ones timed have
    // nothing new to show.
    form->Session().RunGamePass();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        if (withEvents)
            QCoreApplication::processEvents();
        benchmark::DoNotOptimize(form->Session().RunGamePass());
    }
    if (!table.GameRunning || !flags.MovesLeft || form->TableArea()->DrawPlaceCount() < 52)
        state.SkipWithError("the dealt game did not stay in play");
    state.SetLabel(withEvents ? "with event handling, large cards" : "pass alone, large cards");
    bench::CloseTable(form);
}
BENCHMARK(BM_GameLoopIdlePass)->Arg(0)->Arg(1)->ArgName("events")->Unit(benchmark::kMicrosecond);

} // namespace
