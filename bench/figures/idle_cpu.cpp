// SPDX-License-Identifier: GPL-3.0-or-later
// Processor time of the program while a game waits for the player.
//
// Makes the program's windows as the program does, chooses "&New game" from
// a timer (or, for the comparison, deals nothing), lets the table wait and
// measures the processor time the whole process used over that wait with
// getrusage. Then it gives the game up as the player would ("&Finish game",
// answered Yes) and prints one line:
//   <game|nogame> seconds=<wall> cpu_seconds=<cpu> percent_of_one_core=<p> dealt=<yes|no>
// and on the standard error the sizes of the window's off-screen images.
//
// Usage: game2_idle_cpu game|nogame [seconds=10] [large|small]
// The settings live in a folder of their own for the run, so the player's
// statistics are never touched.
#include "game2/app/program_windows.h"
#include "tests/support/form_controls.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "settings/settings_ops.h"

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <sys/resource.h>

namespace {

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int Usage()
{
    std::fprintf(stderr, "usage: game2_idle_cpu game|nogame [seconds] [large|small]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2 || (std::strcmp(argv[1], "game") != 0 && std::strcmp(argv[1], "nogame") != 0))
        return Usage();
    const bool deal = std::strcmp(argv[1], "game") == 0;
    const int waitSeconds = argc > 2 ? std::atoi(argv[2]) : 10;
    const bool smallCards = argc > 3 && std::strcmp(argv[3], "small") == 0;
    if (waitSeconds <= 0)
        return Usage();

    QApplication app(argc, argv);
    platform::SetUpApplication();
    QTemporaryDir settingsDir;
    if (!settingsDir.isValid())
        return 1;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    // The history of finished games goes there too, not to the user's.
    qputenv("XDG_DATA_HOME", settingsDir.path().toLocal8Bit());
    {
        game2::SettingsFields fields;
        game2::LoadSettings(fields); // writes the defaults
        game2::SettingsStore store;
        store.Open(game2::SettingsKeyPath, true);
        store.PutInt("OrigCardSize", smallCards ? 1 : 0);
    }
    // Only the question of "&Finish game" is expected.
    platform::SetMessageResponder([](const platform::MessageRecord& box) {
        if (box.text == "End the current game ?")
            return platform::MsgAnswer::Yes;
        std::fprintf(stderr, "unexpected message box: %s / %s\n", qPrintable(box.caption), qPrintable(box.text));
        std::exit(1);
    });

    ProgramWindows windows;
    TForm1& table = *windows.form;
    table.show();

    using Clock = std::chrono::steady_clock;
    Clock::time_point wallStart;
    double cpuStart = 0;
    bool dealtAtStart = false;
    // One second to settle (the picture library loads at the first idle
    // moment), the deal, another second for it to be shown, then the wait.
    QTimer::singleShot(1000, &table, [&] {
        if (deal)
            tests::Control<QAction>(table, "NewGame1")->trigger(); // returns when the game ends
    });
    QTimer::singleShot(2000, &table, [&] {
        // What the off-screen images hold, for the memory figures.
        const struct {
            const char* name;
            const QImage& image;
        } images[] = {{"table", table.TableArea()->TableBitmap()},
                      {"top band", table.TableArea()->TopBandBitmap()},
                      {"information panel", table.TableArea()->InfoPanelBitmap()},
                      {"flight frame", table.TableArea()->BlankBitmap()}};
        qsizetype total = 0;
        for (const auto& image : images) {
            std::fprintf(stderr, "image %-18s %5d x %-5d %6lld kB\n", image.name, image.image.width(),
                         image.image.height(), static_cast<long long>(image.image.sizeInBytes() / 1024));
            total += image.image.sizeInBytes();
        }
        std::fprintf(stderr, "image %-18s %22lld kB (and the selection overlay, as large as a card)\n", "all",
                     static_cast<long long>(total / 1024));
        dealtAtStart = table.Session().Table().GameRunning;
        wallStart = Clock::now();
        cpuStart = CpuSeconds();
    });
    QTimer::singleShot(2000 + 1000 * waitSeconds, &table, [&] {
        const double cpu = CpuSeconds() - cpuStart;
        const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
        const bool dealt = dealtAtStart && table.Session().Table().GameRunning;
        std::printf("%s seconds=%.3f cpu_seconds=%.4f percent_of_one_core=%.3f dealt=%s\n", deal ? "game" : "nogame",
                    wall, cpu, 100.0 * cpu / wall, dealt ? "yes" : "no");
        std::fflush(stdout);
        if (table.Session().Table().GameRunning)
            table.Session().FinishGame();
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    });
    app.exec();
    return 0;
}
