// Cost of painting: a full repaint of a dealt table (every card fetched from
// the picture library and drawn) and the drawing of one card place, with
// small and with large (stretched) cards. Runs on Qt's offscreen platform
// with a 1280 x 1024 screen and a folder of its own for the screen set-up
// and the settings.
#include "game2/core/deal.h"
#include "game2/core/table.h"
#include "game2/form1.h"
#include "platform/message_box.h"
#include "settings/settings_ops.h"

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

namespace {

// A shown main window with a dealt table, small or large cards.
std::unique_ptr<TForm1> OpenTable(bool smallCards, benchmark::State& state)
{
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
    game2::Table& table = form->Table();
    const game2::CardLayout& cards = form->Geometry().Cards;
    game2::ClearTable(table, cards);
    game2::RandomSeed(table, 12345);
    game2::ShuffleCards(table);
    game2::DealCards(table, cards);
    table.FullRepaint = true;
    form->FormPaint();
    return form;
}

void CloseTable(std::unique_ptr<TForm1>& form)
{
    form->Table().GameRunning = false;
    form->close();
    form.reset();
    QApplication::processEvents();
}

void BM_FullRepaint(benchmark::State& state)
{
    auto form = OpenTable(state.range(0) != 0, state);
    if (!form)
        return;
    game2::Table& table = form->Table();
    for (auto _ : state) {
        table.FullRepaint = true;
        game2::MarkAllChanged(table);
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
    const game2::CardLayout& cards = form->Geometry().Cards;
    const int x = cards.ColumnX(2);
    const int y = cards.SlotY(3);
    for (auto _ : state)
        form->DrawPlace(TForm1::Canvas::Table, form->BackgroundColor(), game2::DrawMode::Normal, 46, y, x);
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
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(R"({"screens":[{"name":"bench","x":0,"y":0,"width":1280,"height":1024,"logicalDpi":96}]})") < 0) {
            std::fprintf(stderr, "cannot write the screen configuration %s\n", qPrintable(config));
            return 1;
        }
    }
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QDir(runDir.path()).mkpath("settings");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, runDir.filePath("settings"));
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
