// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of painting: a full repaint of a dealt table (every card fetched from
// the picture library and drawn) and the drawing of one card place, with
// small and with large (stretched) cards. Runs on Qt's offscreen platform
// with a 1280 x 1024 screen (or on the platform QT_QPA_PLATFORM names) and
// a folder of its own for the screen set-up and the settings. This file
// holds the main of all the window benchmarks.
#include "bench/game2/bench_window.h"
#include "game2/core/table.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using bench::CloseTable;
using bench::OpenTable;

void BM_FullRepaint(benchmark::State& state)
{
    auto form = OpenTable(state.range(0) != 0, state);
    if (!form)
        return;
    for (auto _ : state) {
        form->Session().MarkAllForRepaint();
        form->TableArea()->FormPaint();
    }
    state.SetLabel(state.range(0) ? "small cards" : "large cards");
    CloseTable(form);
}
BENCHMARK(BM_FullRepaint)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_DrawPlace(benchmark::State& state)
{
    auto form = OpenTable(state.range(0) != 0, state);
    if (!form)
        return;
    const game2::CardLayout& cards = form->Geometry().Cards;
    const int x = cards.ColumnX(2);
    const int y = cards.SlotY(3);
    for (auto _ : state)
        form->TableArea()->DrawPlace(TTableArea::Canvas::Table, form->TableArea()->BackgroundColor(),
                                     game2::DrawMode::Normal, 46, y, x);
    state.SetLabel(state.range(0) ? "small cards" : "large cards");
    CloseTable(form);
}
BENCHMARK(BM_DrawPlace)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Everything this run writes goes into its own folder, so that runs side
    // by side never share a file.
    QTemporaryDir runDir;
    if (!runDir.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    const QString config = runDir.filePath("screens.json");
    {
        // A run at a screen scale (QT_SCALE_FACTOR) gets a screen as much
        // larger, so that the window has the same room in points.
        bool scaled = false;
        const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&scaled);
        const double factor = scaled && scale > 0 ? scale : 1.0;
        const QByteArray screens =
            QStringLiteral(R"({"screens":[{"name":"bench","x":0,"y":0,"width":%1,"height":%2,"logicalDpi":96}]})")
                .arg(qRound(1280 * factor))
                .arg(qRound(1024 * factor))
                .toUtf8();
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(screens) < 0) {
            std::fprintf(stderr, "cannot write the screen configuration %s\n", qPrintable(config));
            return 1;
        }
    }
    // Qt's offscreen platform with a 1280 x 1024 screen (times the scale),
    // unless the run names another platform (QT_QPA_PLATFORM=xcb on an X
    // server shows what reaching a real display costs).
    const QByteArray named = qgetenv("QT_QPA_PLATFORM");
    if (named.isEmpty() || named == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QDir(runDir.path()).mkpath("settings");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, runDir.filePath("settings"));
    // The history of finished games goes there too, not to the user's.
    qputenv("XDG_DATA_HOME", runDir.path().toLocal8Bit());
    // No box may wait for an answer here.
    platform::SetMessageResponder([](const platform::MessageRecord& box) {
        std::fprintf(stderr, "message box: %s / %s\n", qPrintable(box.caption), qPrintable(box.text));
        std::exit(1);
        return platform::MsgAnswer::Ok;
    });

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
