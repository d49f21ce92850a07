// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file survives the program being killed at any moment.
//
// A small driver (store_crash_driver.cpp) loads the settings the way the
// game starts and then records settings and results with the game's own
// save operations, step after step, until it is killed with SIGKILL after a
// random delay. After every kill:
//  - the settings folder holds nothing a start would read but the settings
//    file; besides it only what a killed write can leave (the lock file of
//    the write and its temporary copy);
//  - the file is either not there yet or empty (the kill came before the
//    first run had written anything: the next start is a first run again,
//    which is allowed only while nothing has ever been written), or it
//    holds exactly the sixteen values and loads with the game's own loader
//    without writing anything;
//  - every group of values landed whole: the five counters are those of
//    exactly won + lost games of the driver's pattern (so a streak never
//    disagrees with the totals), and the display options, the suit order,
//    the speed and the bitmap path are each all of one step;
//  - won and lost never go backwards, and every result the driver had
//    announced as recorded is in the file;
//  - the next start works: a driver that records one game finishes at once
//    (a lock or a copy left behind must not hold it up),
//    adds exactly that game and leaves the folder with the settings file
//    alone.
// Every fifth round starts from an empty folder, so that kills also land in
// the first run's writing of the defaults.
#include "settings/ini_codec.h"
#include "settings/settings_ops.h"
#include "settings/settings_store.h"
#include "tests/settings/store_crash_pattern.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <random>
#include <string>
#include <thread>

namespace game2::test {
namespace {

const char* const ValueNames[] = {"OrigCardSize", "TimeDisplay", "TransferInfo",  "TransferDetails",
                                  "ShowPicture",  "SpeedSlider", "PileSuit 0",    "PileSuit 1",
                                  "PileSuit 2",   "PileSuit 3",  "Games Won",     "Games Lost",
                                  "Streak Type",  "Streak Wins", "Streak Losses", "SWBmpPath"};

const QString SettingsName = QStringLiteral("Zuvuvoz2.0.ini");

// What a write killed half-way can leave beside the settings file: the
// program's lock between a read and its write, and the new copy of the
// file the write was about to rename over it ("<file>.saving-XXXXXX").
bool IsLeftOverOfAKilledWrite(const QString& name)
{
    if (name == SettingsName + ".update-lock")
        return true;
    const QString copy = SettingsName + ".saving-";
    if (!name.startsWith(copy) || name.size() != copy.size() + 6)
        return false;
    for (QChar c : name.right(6))
        if (!c.isLetterOrNumber() || c.unicode() > 127)
            return false;
    return true;
}

// The counters as last seen in the file, and whether the file has ever
// held the settings.
struct Seen {
    bool written = false;
    int won = 0;
    int lost = 0;
};

class StoreCrashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
    }

    QString Folder() const { return dir_.path() + "/Projects"; }
    QString IniPath() const { return Folder() + '/' + SettingsName; }

    // Kills the driver `kills` times and checks the folder after each.
    void KillRepeatedly(int kills)
    {
        const unsigned seed = std::random_device{}();
        SCOPED_TRACE("random seed " + std::to_string(seed));
        std::mt19937 random(seed);
        Seen seen;
        for (int round = 0; round < kills; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            const bool fresh = round % 5 == 0;
            if (fresh) {
                ASSERT_TRUE(QDir(Folder()).removeRecursively());
                seen = Seen();
            }
            // The first run writes within a few milliseconds of the load;
            // later rounds spread the kill over several recorded steps.
            std::uniform_int_distribution<int> delay(0, fresh ? 4000 : 30000);
            int announced = -1;
            KillDriverAfter(std::chrono::microseconds(delay(random)), announced);
            if (HasFatalFailure())
                return;

            CheckFolder(false);
            CheckFile(seen, announced);
            if (HasFatalFailure())
                return;

            const int before = seen.won + seen.lost;
            NextStartRecordsOneGame();
            if (HasFatalFailure())
                return;
            CheckFolder(true);
            CheckFile(seen, before + 1);
            EXPECT_EQ(seen.won + seen.lost, before + 1) << "the next start recorded one game";
            if (HasFatalFailure() || HasFailure())
                return;
        }
    }

private:
    // Starts the driver, waits until it begins to load the settings, lets
    // it run for `delay` and kills it. `announced` is the highest total of
    // games it said it had recorded (-1 when none).
    void KillDriverAfter(std::chrono::microseconds delay, int& announced)
    {
        QProcess driver;
        driver.start(STORE_CRASH_DRIVER, {dir_.path()});
        ASSERT_TRUE(driver.waitForStarted(10000)) << driver.errorString().toStdString();
        QByteArray out;
        while (!out.contains("loading\n")) {
            ASSERT_TRUE(driver.waitForReadyRead(10000)) << "the driver never began to load";
            out += driver.readAllStandardOutput();
        }
        std::this_thread::sleep_for(delay);
        driver.kill();
        ASSERT_TRUE(driver.waitForFinished(10000));
        out += driver.readAllStandardOutput();
        ASSERT_EQ(driver.exitStatus(), QProcess::CrashExit)
            << "the driver ended by itself with status " << driver.exitCode() << ": "
            << driver.readAllStandardError().toStdString();
        for (const QByteArray& line : out.split('\n'))
            if (line.startsWith("recorded "))
                announced = std::max(announced, line.mid(9).toInt());
    }

    // A start after the kill that records one game and ends by itself.
    void NextStartRecordsOneGame()
    {
        QProcess driver;
        driver.start(STORE_CRASH_DRIVER, {dir_.path(), "1"});
        // A start held up by a lock the killed driver left (Qt waits 30
        // seconds before it takes over a lock it cannot tell the owner of)
        // does not finish in time.
        const bool finished = driver.waitForFinished(20000);
        if (!finished) {
            driver.kill();
            driver.waitForFinished(10000);
        }
        ASSERT_TRUE(finished) << "the next start did not finish; folder: "
                              << QDir(Folder()).entryList(QDir::Files).join(", ").toStdString();
        ASSERT_EQ(driver.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(driver.exitCode(), 0) << driver.readAllStandardError().toStdString();
    }

    // The folder holds the settings file and, right after a kill, at most
    // what the killed write left; after a start that ended normally,
    // nothing but the file.
    void CheckFolder(bool afterNormalEnd)
    {
        const QStringList names = QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString& name : names) {
            if (name == SettingsName)
                continue;
            if (afterNormalEnd || !IsLeftOverOfAKilledWrite(name)) {
                ADD_FAILURE() << "stray entry in the settings folder: " << name.toStdString();
            }
        }
        if (afterNormalEnd) {
            EXPECT_TRUE(names.contains(SettingsName));
        }
    }

    // The file as the game would find it at its next start. `atLeast` is
    // the lowest total of games the file must hold (-1: no such bound).
    void CheckFile(Seen& seen, int atLeast)
    {
        QFile file(IniPath());
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly)) {
            bytes = file.readAll();
        } else {
            ASSERT_FALSE(file.exists()) << "the settings file cannot be read";
        }

        QSettings::SettingsMap raw;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        ASSERT_TRUE(ReadSettingsIni(buffer, raw));
        if (raw.isEmpty()) {
            // The next start is a first run: right only while the defaults
            // have never been written.
            ASSERT_FALSE(seen.written) << "the settings were lost: " << bytes.toStdString();
            ASSERT_EQ(atLeast, -1) << "a recorded result was lost";
            return;
        }

        ASSERT_EQ(raw.size(), 16) << bytes.toStdString();
        for (const char* name : ValueNames)
            ASSERT_TRUE(raw.contains(name)) << name << " missing:\n" << bytes.toStdString();

        SettingsStore::ClearWriteLog();
        SettingsFields f;
        try {
            LoadSettings(f);
        } catch (const SettingsError& e) {
            FAIL() << e.what() << "\n" << bytes.toStdString();
        }
        EXPECT_TRUE(SettingsStore::WriteLog().empty()) << "loading an existing file wrote to it";
        SCOPED_TRACE(bytes.toStdString());

        EXPECT_TRUE(f.OrigCardSize);
        EXPECT_EQ(raw.value("Games Won").toString(), QString::number(f.GamesWon));
        const int games = f.GamesWon + f.GamesLost;
        EXPECT_GE(f.GamesWon, seen.won) << "games won went backwards";
        EXPECT_GE(f.GamesLost, seen.lost) << "games lost went backwards";
        EXPECT_GE(games, atLeast) << "a recorded result is missing";

        SettingsFields expected;
        CrashPatternResults(games, expected);
        EXPECT_EQ(f.GamesWon, expected.GamesWon);
        EXPECT_EQ(f.GamesLost, expected.GamesLost);
        EXPECT_EQ(f.StreakType, expected.StreakType);
        EXPECT_EQ(f.StreakWins, expected.StreakWins);
        EXPECT_EQ(f.StreakLosses, expected.StreakLosses);

        // Each group is all of one step: the one before the last recorded
        // game, or the step that was being recorded when the kill came.
        // Before any game the defaults may still stand.
        const SettingsFields defaults;
        auto groupOf = [&](const char* group, auto&& matches) {
            bool found = games == 0 && matches(-1, defaults);
            for (int step : {games - 1, games}) {
                SettingsFields s;
                CrashPatternDisplay(step, s);
                CrashPatternSuits(step, s);
                s.SpeedSlider = CrashPatternSpeed(step);
                s.SWBmpPath = CrashPatternPath(step);
                found = found || (step >= 0 && matches(step, s));
            }
            EXPECT_TRUE(found) << group << " is not all of one step";
        };
        groupOf("display options", [&](int, const SettingsFields& s) {
            return f.TimeDisplay == s.TimeDisplay && f.TransferInfo == s.TransferInfo &&
                f.TransferDetails == s.TransferDetails && f.ShowPicture == s.ShowPicture;
        });
        groupOf("suit order", [&](int, const SettingsFields& s) {
            return std::equal(std::begin(f.PileSuit), std::end(f.PileSuit), std::begin(s.PileSuit));
        });
        groupOf("speed", [&](int, const SettingsFields& s) { return f.SpeedSlider == s.SpeedSlider; });
        groupOf("bitmap path", [&](int, const SettingsFields& s) { return f.SWBmpPath == s.SWBmpPath; });

        seen.written = true;
        seen.won = f.GamesWon;
        seen.lost = f.GamesLost;
    }

    QTemporaryDir dir_;
};

// The short run of the default test suite: a few seconds.
TEST_F(StoreCrashTest, TwentyKills) { KillRepeatedly(20); }

// The long run (ctest label "long", tools/long-tests.sh).
TEST_F(StoreCrashTest, FiveHundredKills) { KillRepeatedly(500); }

} // namespace
} // namespace game2::test
