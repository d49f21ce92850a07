// Cost of painting: a full repaint of a dealt table (every card fetched from
// the picture library and drawn) and the drawing of one card place, with
// small and with large (stretched) cards. Runs on Qt's offscreen platform
// with a 1280 x 1024 screen and its own settings folder.
#include "platform/card_module.h"
#include "game2/core/deal.h"
#include "game2/form1.h"
#include "platform/message_box.h"
#include "settings/settings_ops.h"
#include "game2/core/table_state.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

using game2::G;

namespace {

// A shown main window with a dealt table, small or large cards.
std::unique_ptr<TForm1> OpenTable(bool smallCards, benchmark::State& state)
{
    game2::ResetGameState();
    {
        game2::SettingsFields fields;
        game2::LoadSettings(fields);
        game2::SettingsStore store;
        store.Open(game2::SettingsKeyPath, true);
        store.PutInt("OrigCardSize", smallCards ? 1 : 0);
    }
    auto form = std::make_unique<TForm1>();
    form->show();
    QApplication::processEvents();
    form->LoadCardLibrary();
    if (!form->CardLibraryLoaded()) {
        state.SkipWithError("the card picture library did not load");
        return nullptr;
    }
    game2::ClearTable();
    game2::RandomSeed(12345);
    game2::ShuffleCards();
    game2::DealCards();
    G.FullRepaint = true;
    form->FormPaint();
    return form;
}

void CloseTable(std::unique_ptr<TForm1>& form)
{
    G.GameRunning = false;
    form->close();
    form.reset();
    QApplication::processEvents();
}

void BM_FullRepaint(benchmark::State& state)
{
    auto form = OpenTable(state.range(0) != 0, state);
    if (!form)
        return;
    for (auto _ : state) {
        G.FullRepaint = true;
        for (int& changed : G.ColumnChanged)
            changed = 1;
        form->FormPaint();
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
    const int x = game2::ColumnX(2);
    const int y = game2::SlotY(3);
    for (auto _ : state)
        form->DrawPlace(form->TableBitmap, G.TableColor, game2::DrawNormal, 46, y, x);
    state.SetLabel(state.range(0) ? "small cards" : "large cards");
    CloseTable(form);
}
BENCHMARK(BM_DrawPlace)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    const QString config = QDir::temp().filePath("tarvola_bench_screen.json");
    {
        QFile file(config);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(R"({"screens":[{"name":"bench","x":0,"y":0,"width":1280,"height":1024,"logicalDpi":96}]})");
    }
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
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
