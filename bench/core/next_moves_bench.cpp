// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of the next-move check, which runs on every pass of the game loop:
// a crowded table (every Room full, no empty Column, long ordered runs
// walked to the top against every King) and a freshly dealt one.
#include "bench/core/crowded_table.h"
#include "game2/core/deal.h"
#include "game2/core/next_moves.h"

#include <benchmark/benchmark.h>

using namespace game2;

namespace {

void BM_NextMovesCrowded(benchmark::State& state)
{
    const Table t = bench::CrowdedTable();
    const NextMoveCheck check = ScanNextMoves(t);
    // Each Two in a Room fits on the two Threes of the other colour; nothing
    // else moves.
    if (check.freePlaces != 0 || check[MoveCategory::RoomToDeck].count != 8 ||
        check[MoveCategory::ColumnToColumn].count != 0 || check.remark != MoveRemark::Pocket) {
        state.SkipWithError("not the crowded table expected");
        return;
    }
    for (auto _ : state) {
        const NextMoveCheck c = ScanNextMoves(t);
        benchmark::DoNotOptimize(c.gameOver);
    }
}

void BM_NextMovesDealt(benchmark::State& state)
{
    Table t;
    const CardLayout at;
    ClearTable(t, at);
    RandomSeed(t, 20240601u);
    ShuffleCards(t);
    DealCards(t, at);
    for (auto _ : state) {
        const NextMoveCheck c = ScanNextMoves(t);
        benchmark::DoNotOptimize(c.gameOver);
    }
}

} // namespace

BENCHMARK(BM_NextMovesCrowded);
BENCHMARK(BM_NextMovesDealt);
