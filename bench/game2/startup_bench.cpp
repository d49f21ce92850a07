// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: from constructing the main window to its first exposure on
// the screen (settings already on disk, as on every run after the first).
#include "game2/window/form1.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

static void BM_StartUpToShownWindow(benchmark::State& state)
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    // The history of finished games goes there too, not to the user's.
    qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit());
    platform::SetMessageResponder([](const platform::MessageRecord&) { return platform::MsgAnswer::No; });
    { // first run writes the settings file
        TForm1 first;
    }
    for (auto _ : state) {
        auto form = std::make_unique<TForm1>();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            state.SkipWithError("window not exposed");
        QApplication::processEvents();
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    platform::SetMessageResponder({});
}
BENCHMARK(BM_StartUpToShownWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
