// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of a call of the automatic transfer that finds nothing to send up,
// the common case on every pass of the game loop: the rank scan, the depth
// watch over all eight Columns, and four Twos in the Rooms that no Pile
// takes yet.
#include "bench/core/crowded_table.h"
#include "game2/core/auto_transfer.h"

#include <benchmark/benchmark.h>

using namespace game2;

namespace {

void BM_AutoTransferNothingQualifies(benchmark::State& state)
{
    Table t = bench::CrowdedTable();
    // The first call settles DeepestSlot; every later one finds the same.
    if (ScanForPileTransfer(t, true).transfer || ScanForPileTransfer(t, true).transfer) {
        state.SkipWithError("a card qualified");
        return;
    }
    for (auto _ : state) {
        const AutoTransferScan scan = ScanForPileTransfer(t, true);
        benchmark::DoNotOptimize(scan.detailsOff);
    }
}

} // namespace

BENCHMARK(BM_AutoTransferNothingQualifies);
