// SPDX-License-Identifier: GPL-3.0-or-later
// How long "&Keep Game on Exit" makes the player wait: keeping the game
// when the window closes (its text, the write, the syncs and the rename)
// and taking it up at the next start (the read, every check with every
// move of the history played again, the file removed), for a game without
// history, one of 100 moves and one of the most moves a game keeps. The
// text alone both ways is measured too, without the disk.
//
//   build/kept_game_bench      (the files go to a fresh folder under /tmp)
#include "game2/core/auto_transfer.h"
#include "game2/core/deal.h"
#include "game2/core/kept_game.h"
#include "game2/session/kept_game_file.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace game2;

namespace {

const CardLayout Layout;

// A game of deal 4242 with a history of `moves` moves: moves a player could
// make, the first the table allows in an order that turns with each move
// (a game that runs out of moves starts its list again).
KeptGame GameWithHistory(std::size_t moves)
{
    const Table dealt = NumberedTable(4242, Layout, DefaultPileSuits);
    Table t = dealt;
    KeptGame game;
    game.deal = 4242;
    game.playingSeconds = 754.25;
    std::vector<HistoryStep> steps;
    for (unsigned turn = 0; steps.size() < moves && steps.size() < 400; ++turn) {
        bool moved = false;
        for (int i = 0; i < 16 * 16 && !moved; ++i) {
            const int f = int((i + turn * 7) % 12);
            const int d = int((i / 12 + turn * 5) % 16);
            const Place from = f < ColumnCount ? ColumnPlace(f) : RoomPlace(f - ColumnCount);
            const Place to = d < ColumnCount ? ColumnPlace(d) : d < 12 ? RoomPlace(d - ColumnCount) : PilePlace(d - 12);
            const TablePosition before = PositionOf(t);
            for (int cards = 1; cards <= 4 && !moved; ++cards)
                if (PlayMove(t, Layout, from, to, cards)) {
                    TransferAll(t);
                    steps.push_back({before, {from, to, cards}});
                    moved = true;
                }
        }
        if (!moved)
            break;
    }
    for (std::size_t i = 0; game.undo.size() < moves && !steps.empty(); ++i)
        game.undo.push_back(steps[i % steps.size()]);
    game.table = game.undo.empty() ? PositionOf(dealt) : game.undo.back().before;
    return game;
}

void BM_KeepGame(benchmark::State& state)
{
    const KeptGame game = GameWithHistory(std::size_t(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath("Zuvuvoz2.0.kept-game");
    for (auto _ : state)
        if (WriteKeptGameFile(path, game))
            state.SkipWithError("the game could not be kept");
    state.counters["bytes"] = double(KeptGameText(game).size());
}

void BM_TakeUpKeptGame(benchmark::State& state)
{
    const KeptGame game = GameWithHistory(std::size_t(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath("Zuvuvoz2.0.kept-game");
    for (auto _ : state) {
        state.PauseTiming();
        WriteKeptGameFile(path, game);
        state.ResumeTiming();
        const KeptGameTaken taken = TakeKeptGameFile(path, Layout);
        if (!taken.game)
            state.SkipWithError(qPrintable(taken.message));
    }
}

void BM_KeptGameText(benchmark::State& state)
{
    const KeptGame game = GameWithHistory(std::size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(KeptGameText(game));
}

void BM_ReadKeptGame(benchmark::State& state)
{
    const std::string text = KeptGameText(GameWithHistory(std::size_t(state.range(0))));
    for (auto _ : state)
        if (!ReadKeptGame(text, Layout).game)
            state.SkipWithError("the text did not read back");
}

} // namespace

BENCHMARK(BM_KeepGame)->Arg(0)->Arg(100)->Arg(MoveHistory::MostSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TakeUpKeptGame)->Arg(0)->Arg(100)->Arg(MoveHistory::MostSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeptGameText)->Arg(0)->Arg(100)->Arg(MoveHistory::MostSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadKeptGame)->Arg(0)->Arg(100)->Arg(MoveHistory::MostSteps)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
