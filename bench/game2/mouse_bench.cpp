// One mouse move that enters a new Column target while a card is held: the
// transfer is measured again, and with the details panel on its reasoning
// is written and shown line by line.
#include "game2/form1.h"
#include "platform/message_box.h"
#include "tests/support/table_layout.h"
#include "game2/core/table_state.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using game2::layout::Card;

void LayColumn(int column, const std::vector<int>& cards)
{
    game2::layout::LayColumn(column, cards);
    game2::G.ColumnChanged[column] = 1;
}

QPoint OnLastCard(int column)
{
    const int s = game2::LastSlot(column);
    return {game2::G.Columns[column].x[s] + 30, game2::G.Columns[column].y[s] + 50};
}

void BM_MouseMoveOverNewTarget(benchmark::State& state)
{
    const bool details = state.range(0) != 0;
    std::unique_ptr<QApplication> ownApp;
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "game2_bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        ownApp = std::make_unique<QApplication>(argc, argv);
    }
    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    platform::SetMessageResponder([](const platform::MessageRecord&) { return platform::MsgAnswer::Ok; });
    game2::ResetGameState();
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        state.SkipWithError("window not exposed");
    form->LoadCardLibrary();

    using game2::G;
    game2::ClearTable();
    // A run of nine from the King of Spades down, walked card by card over
    // two targets nothing of it fits.
    LayColumn(0, {Card(13, 2), Card(12, 0), Card(11, 3), Card(10, 1), Card(9, 2), Card(8, 0), Card(7, 3), Card(6, 1),
                  Card(5, 2)});
    LayColumn(1, {Card(2, 0)});
    LayColumn(2, {Card(2, 1)});
    G.GameRunning = true;
    G.CardsLeft = 52;
    form->DetailsShown = details;
    G.FullRepaint = true;
    form->FormPaint();
    const QPoint origin = OnLastCard(0);
    form->FormMouseDown(Qt::LeftButton, {}, origin.x(), origin.y());
    const QPoint targets[2] = {OnLastCard(1), OnLastCard(2)};
    int next = 0;
    for (auto _ : state) {
        // Each target differs from the one before, so every move measures.
        form->FormMouseMove({}, targets[next].x(), targets[next].y());
        next ^= 1;
    }
    form->FormMouseUp(Qt::LeftButton, {}, origin.x(), origin.y());
    G.GameRunning = false;
    form.reset();
    platform::SetMessageResponder({});
}

} // namespace

BENCHMARK(BM_MouseMoveOverNewTarget)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("details")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
