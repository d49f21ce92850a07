// SPDX-License-Identifier: GPL-3.0-or-later
// One mouse move that enters a new Column target while a card is held: the
// transfer is measured again, and with the details panel on its reasoning
// is written and shown line by line.
#include "game2/core/table.h"
#include "game2/window/form1.h"
#include "platform/message_box.h"
#include "tests/support/table_builder.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using game2::layout::Card;
using game2::layout::Clubs;
using game2::layout::Diamonds;
using game2::layout::Hearts;
using game2::layout::Spades;

QPoint OnLastCard(const game2::Table& table, int column)
{
    const int s = game2::LastSlot(table, column);
    return {table.Columns[column].x[s] + 30, table.Columns[column].y[s] + 50};
}

void BM_MouseMoveOverNewTarget(benchmark::State& state)
{
    const bool details = state.range(0) != 0;
    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    // The history of finished games goes there too, not to the user's.
    qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit());
    platform::SetMessageResponder([](const platform::MessageRecord&) { return platform::MsgAnswer::Ok; });
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        state.SkipWithError("window not exposed");
    form->LoadCardLibrary();

    // A run of nine from the King of Spades down, walked card by card over
    // two targets nothing of it fits.
    form->Session().LayTable(
        game2::layout::TableBuilder(form->Geometry().Cards)
            .Column(0,
                    {Card(13, Spades), Card(12, Hearts), Card(11, Clubs), Card(10, Diamonds), Card(9, Spades),
                     Card(8, Hearts), Card(7, Clubs), Card(6, Diamonds), Card(5, Spades)})
            .Column(1, {Card(2, Hearts)})
            .Column(2, {Card(2, Diamonds)})
            .Running()
            .Build());
    const game2::Table& table = form->Session().Table();
    form->Session().Panel().SetDetailsShown(details);
    form->Session().MarkAllForRepaint();
    form->TableArea()->FormPaint();
    const QPoint origin = OnLastCard(table, 0);
    form->TableArea()->FormMouseDown(Qt::LeftButton, {}, origin.x(), origin.y());
    if (table.SelectState != game2::Selection::Column)
        state.SkipWithError("the card was not picked up");
    const QPoint targets[2] = {OnLastCard(table, 1), OnLastCard(table, 2)};
    int next = 0;
    for (auto _ : state) {
        // Each target differs from the one before, so every move measures.
        form->TableArea()->FormMouseMove({}, targets[next].x(), targets[next].y());
        next ^= 1;
    }
    form->TableArea()->FormMouseUp(Qt::LeftButton, {}, origin.x(), origin.y());
    form->Session().StopForExit();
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
