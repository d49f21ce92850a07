// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of judging a drop onto a Column: the walk up a long ordered run,
// silent and with a transfer trace that draws nothing.
#include "game2/core/rules.h"
#include "game2/core/table.h"
#include "tests/support/table_builder.h"
#include "tests/support/table_layout.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace game2;
using namespace game2::layout;

namespace {

class NoOpTrace : public TransferTrace {
public:
    void Header(int, int) override { }
    void SearchLine(const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
    void CardLine(int number, int card) override { benchmark::DoNotOptimize(number + card); }
    void Result(const std::string& text, int) override { benchmark::DoNotOptimize(text.data()); }
};

// Column 0: the 12-card run Queen of Hearts down to the Ace of Clubs,
// colours alternating, its Ace held. Column 1 ends with `targetCard`;
// Column 2 is empty.
Table LongRun(int targetCard)
{
    std::vector<int> run;
    for (int face = 12; face >= 1; --face)
        run.push_back(Card(face, face % 2 == 0 ? Hearts : Clubs)); // Q Hearts, J Clubs, 10 Hearts, ...
    return TableBuilder().Column(0, run).Column(1, {targetCard}).Column(2, {}).SelectColumn(0).Build();
}

// The held Ace as the trial origin of the next-move check.
MoveOrigin HeldAce(const Table& table) { return {Selection::Column, 0, 11, table.Columns[0].card[11]}; }

constexpr int KingOfSpades = Card(13, Spades); // only the Queen of Hearts on top fits
constexpr int TwoOfSpades = Card(2, Spades);   // nothing of the run fits

void Measure(benchmark::State& state, int target, int column, int slot, bool traced, int expected)
{
    const Table table = LongRun(target);
    NoOpTrace trace;
    TransferTrace* t = traced ? &trace : nullptr;
    if (MeasureTransfer(table, column, slot, t) != expected) {
        state.SkipWithError("unexpected count");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(MeasureTransfer(table, column, slot, t));
}

void BM_MeasureTopCardFits(benchmark::State& state) { Measure(state, KingOfSpades, 1, 0, false, 12); }
void BM_MeasureTopCardFitsTraced(benchmark::State& state) { Measure(state, KingOfSpades, 1, 0, true, 12); }
void BM_MeasureNoFit(benchmark::State& state) { Measure(state, TwoOfSpades, 1, 0, false, 0); }
void BM_MeasureNoFitTraced(benchmark::State& state) { Measure(state, TwoOfSpades, 1, 0, true, 0); }
void BM_MeasureEmptyColumn(benchmark::State& state) { Measure(state, KingOfSpades, 2, EmptyColumnSlot, false, 12); }
void BM_MeasureEmptyColumnTraced(benchmark::State& state)
{
    Measure(state, KingOfSpades, 2, EmptyColumnSlot, true, 12);
}

void BM_ProbeTopCardFits(benchmark::State& state)
{
    const Table table = LongRun(KingOfSpades);
    const MoveOrigin trial = HeldAce(table);
    if (ProbeTransfer(table, trial, 1, 0) != 12) {
        state.SkipWithError("unexpected count");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ProbeTransfer(table, trial, 1, 0));
}

} // namespace

BENCHMARK(BM_MeasureTopCardFits);
BENCHMARK(BM_MeasureTopCardFitsTraced);
BENCHMARK(BM_MeasureNoFit);
BENCHMARK(BM_MeasureNoFitTraced);
BENCHMARK(BM_MeasureEmptyColumn);
BENCHMARK(BM_MeasureEmptyColumnTraced);
BENCHMARK(BM_ProbeTopCardFits);

BENCHMARK_MAIN();
