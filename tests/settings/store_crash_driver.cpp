// SPDX-License-Identifier: GPL-3.0-or-later
// A small program around the real settings code, for the test that kills
// it at random moments: it loads the settings as the game does at start-up
// (writing the defaults on a first run) and then records, step after step,
// each group of settings and one game's result with the game's own save
// operations, until it is killed or has recorded the number of games asked
// for.
//
//   store_crash_driver <config folder> [games]
//
// The settings file is <config folder>/Projects/Zuvuvoz2.0.ini. The driver
// says "loading" before the load, and "recorded <n>" each time the result
// of a game has been saved, n being the games won and lost so far. A
// settings error is written to stderr and ends it with status 1.
#include "Stats1/results.h"
#include "settings/settings_ops.h"
#include "tests/settings/store_crash_pattern.h"

#include <QCoreApplication>
#include <QSettings>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: store_crash_driver <config folder> [games]\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromLocal8Bit(argv[1]));
    const long games = argc == 3 ? std::strtol(argv[2], nullptr, 10) : -1;

    using namespace game2;
    try {
        std::puts("loading");
        std::fflush(stdout);
        SettingsFields f;
        LoadSettings(f);

        for (long n = 0; games < 0 || n < games; ++n) {
            const int step = f.GamesWon + f.GamesLost;
            test::CrashPatternDisplay(step, f);
            SaveDisplayOptions(f);
            f.SWBmpPath = test::CrashPatternPath(step);
            SaveBitmapPath(f);
            test::CrashPatternSuits(step, f);
            SavePileSuits(f);
            f.SpeedSlider = test::CrashPatternSpeed(step);
            SaveSpeed(f);
            // As the game records a result: on the counters the file holds.
            RecordResults(f, test::CrashPatternWon(step) ? stats1::AddWin : stats1::AddLoss);
            std::printf("recorded %d\n", f.GamesWon + f.GamesLost);
            std::fflush(stdout);
        }
    } catch (const SettingsError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
