// Cost of judging a drop onto a Column: the walk up a long ordered run,
// silent and with a transfer trace that draws nothing.
#include "game2/core/rules.h"
#include "game2/core/table_state.h"

#include <benchmark/benchmark.h>

using namespace game2;

namespace {

class NoOpTrace : public TransferTrace {
public:
    void Header(int, int) override {}
    void SearchLine(const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
    void CardLine(int number, int card) override { benchmark::DoNotOptimize(number + card); }
    void Result(const std::string& text, int) override { benchmark::DoNotOptimize(text.data()); }
};

// Column 0: the 12-card run Queen of Hearts down to the Ace of Clubs, colours
// alternating, its Ace selected (and set as the trial origin). Column 1
// ends with `targetCard`; Column 2 is empty.
void LayLongRun(int targetCard)
{
    ResetGameState();
    ClearTable();
    ColumnRec& run = G.Columns[0];
    for (int s = 0; s < 12; ++s) {
        run.occupied[s] = 1;
        run.card[s] = (11 - s) * 4 + (s % 2 == 0 ? 0 : 3); // Q Hearts, J Clubs, 10 Hearts, ...
    }
    G.Columns[1].occupied[0] = 1;
    G.Columns[1].card[0] = targetCard;
    G.SelectState = 2;
    G.SelectedPlace = 0;
    G.SelectedSlot = 11;
    G.SelectedCard = run.card[11];
    G.ShownMoveKind = 2;
    G.ShownMoveFrom = 0;
    G.ShownMoveSlot = 11;
    G.ShownMoveCard = run.card[11];
}

constexpr int KingOfSpades = 12 * 4 + 2; // only the Queen of Hearts on top fits
constexpr int TwoOfSpades = 1 * 4 + 2; // nothing of the run fits

void Measure(benchmark::State& state, int target, int column, int slot, bool traced, int expected)
{
    LayLongRun(target);
    NoOpTrace trace;
    TransferTrace* t = traced ? &trace : nullptr;
    if (MeasureTransfer(column, slot, t) != expected) {
        state.SkipWithError("unexpected count");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(MeasureTransfer(column, slot, t));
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
    LayLongRun(KingOfSpades);
    if (ProbeTransfer(1, 0) != 12) {
        state.SkipWithError("unexpected count");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ProbeTransfer(1, 0));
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
