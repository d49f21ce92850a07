// SPDX-License-Identifier: GPL-3.0-or-later
// One copy of the game as far as its settings go, driven line by line, so
// that a test can run two copies on one settings file and interleave what
// they record. It uses the real settings code and the real counting of
// results, nothing else.
//
//   settings_copy_driver <config folder>
//
// The settings file is <config folder>/Projects/Zuvuvoz2.0.ini. Each line
// read from standard input is one command; each command is answered with
// one line:
//
//   load                  start-up: LoadSettings (a first run writes the defaults)
//   win | loss | clear    a game won or lost, or Delete in the statistics dialog
//   wins N | losses N     N games, recorded one after the other
//   show                  the counters as the statistics dialog reads them
//   speed N               SaveSpeed
//   display T I D P       SaveDisplayOptions with the four flags (0 or 1)
//   suits A B C D         SavePileSuits
//   path TEXT             SaveBitmapPath
//   hold | release        take or let go of the settings file's lock
//
// The results commands, load and show answer "counters W L T SW SL" with
// the five counters the copy holds in memory afterwards; the preference
// commands "saved"; hold "held" or "not held"; release "released". A
// settings error is answered "error <message>". The driver ends with
// status 0 at the end of its input.
#include "Stats1/results.h"
#include "settings/settings_ops.h"

#include <QCoreApplication>
#include <QSettings>

#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace game2;

std::string Counters(const SettingsFields& f)
{
    std::ostringstream out;
    out << "counters " << f.GamesWon << ' ' << f.GamesLost << ' ' << f.StreakType << ' ' << f.StreakWins << ' '
        << f.StreakLosses;
    return out.str();
}

// Carries out one command and gives its answer.
std::string Run(const std::string& line, SettingsFields& f, std::unique_ptr<SettingsLock>& held)
{
    std::istringstream in(line);
    std::string command;
    in >> command;
    if (command == "load") {
        LoadSettings(f);
        return Counters(f);
    }
    if (command == "win" || command == "loss" || command == "clear") {
        RecordResults(f, command == "win" ? stats1::AddWin : command == "loss" ? stats1::AddLoss : stats1::ClearStored);
        return Counters(f);
    }
    if (command == "wins" || command == "losses") {
        int n = 0;
        in >> n;
        for (int i = 0; i < n; ++i)
            RecordResults(f, command == "wins" ? stats1::AddWin : stats1::AddLoss);
        return Counters(f);
    }
    if (command == "show") {
        ReadResults(f);
        return Counters(f);
    }
    if (command == "speed") {
        in >> f.SpeedSlider;
        SaveSpeed(f);
        return "saved";
    }
    if (command == "display") {
        int flags[4] = {0, 0, 0, 0};
        for (int& flag : flags)
            in >> flag;
        f.TimeDisplay = flags[0] != 0;
        f.TransferInfo = flags[1] != 0;
        f.TransferDetails = flags[2] != 0;
        f.ShowPicture = flags[3] != 0;
        SaveDisplayOptions(f);
        return "saved";
    }
    if (command == "suits") {
        for (int& suit : f.PileSuit)
            in >> suit;
        SavePileSuits(f);
        return "saved";
    }
    if (command == "path") {
        std::getline(in >> std::ws, f.SWBmpPath);
        SaveBitmapPath(f);
        return "saved";
    }
    if (command == "hold") {
        held = std::make_unique<SettingsLock>(SettingsKeyPath);
        return held->Locked() ? "held" : "not held";
    }
    if (command == "release") {
        held.reset();
        return "released";
    }
    return "unknown command " + command;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: settings_copy_driver <config folder>\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromLocal8Bit(argv[1]));

    SettingsFields f;
    std::unique_ptr<SettingsLock> held;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::string answer;
        try {
            answer = Run(line, f, held);
        } catch (const SettingsError& error) {
            answer = std::string("error ") + error.what();
        }
        std::cout << answer << std::endl;
    }
    return 0;
}
