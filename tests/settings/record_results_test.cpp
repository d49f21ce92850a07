// SPDX-License-Identifier: GPL-3.0-or-later
// Recording a result on the counters the settings file holds: alone, a copy
// records exactly what it counts in memory; counters the file cannot give
// are taken from memory and put right; and a recording that could not be
// written is counted by the next one, on top of whatever another copy
// recorded meanwhile.
#include "Stats1/results.h"
#include "settings/settings_ops.h"
#include "tests/settings/settings_test_env.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace game2::test {
namespace {

Counters Of(const SettingsFields& f) { return {f.GamesWon, f.GamesLost, f.StreakType, f.StreakWins, f.StreakLosses}; }

// FullFile() with other counters, as another copy would have left it.
QByteArray FileWith(const Counters& c)
{
    QByteArray text = FullFile();
    text = ReplaceLine(text, "Games Won", "Games Won=" + QByteArray::number(c.won));
    text = ReplaceLine(text, "Games Lost", "Games Lost=" + QByteArray::number(c.lost));
    text = ReplaceLine(text, "Streak Type", "Streak Type=" + QByteArray::number(c.type));
    text = ReplaceLine(text, "Streak Wins", "Streak Wins=" + QByteArray::number(c.wins));
    text = ReplaceLine(text, "Streak Losses", "Streak Losses=" + QByteArray::number(c.losses));
    return text;
}

ResultsChange ChangeOf(char code)
{
    return code == 'W' ? stats1::AddWin : code == 'L' ? stats1::AddLoss : stats1::ClearStored;
}

class RecordResultsTest : public SettingsTest {
protected:
    void TearDown() override { SettingsLock::SetLongestWait(savedWait_); }

    // The message of a failed recording, or "(none)".
    static std::string Record(SettingsFields& f, ResultsChange change)
    {
        try {
            RecordResults(f, change);
        } catch (const SettingsError& e) {
            return e.what();
        }
        return "(none)";
    }

private:
    int savedWait_ = SettingsLock::LongestWait();
};

// One copy alone: each recording writes the five counters, in their order,
// exactly as counting in memory makes them; nothing else is written.
TEST_F(RecordResultsTest, AloneACopyRecordsWhatItCounts)
{
    const char* const counterNames[] = {"Games Won", "Games Lost", "Streak Type", "Streak Wins", "Streak Losses"};
    auto withoutCounters = [&](std::map<std::string, std::string> values) {
        for (const char* name : counterNames)
            values.erase(name);
        return values;
    };
    for (const char* games : {"W", "L", "WWL", "LLWWW", "WLCL", "CW"}) {
        SCOPED_TRACE(games);
        WriteRaw(FullFile());
        const auto before = withoutCounters(RawValues());
        SettingsFields f;
        LoadSettings(f);
        SettingsFields counted = f;
        for (const char* g = games; *g; ++g) {
            SettingsStore::ClearWriteLog();
            ChangeOf (*g)(counted);
            RecordResults(f, ChangeOf(*g));
            EXPECT_EQ(Of(f), Of(counted));
            EXPECT_EQ(FileCounters(), Of(counted));
            const std::vector<SettingsWrite> written = {{"Games Won", std::to_string(counted.GamesWon)},
                                                        {"Games Lost", std::to_string(counted.GamesLost)},
                                                        {"Streak Type", std::to_string(counted.StreakType)},
                                                        {"Streak Wins", std::to_string(counted.StreakWins)},
                                                        {"Streak Losses", std::to_string(counted.StreakLosses)}};
            EXPECT_EQ(SettingsStore::WriteLog(), written);
        }
        EXPECT_EQ(withoutCounters(RawValues()), before) << "only the counters are written";
    }
}

// The file's counters were edited into something that is not a count, or
// the file went: the statistics show what this copy counted, and the next
// recording counts on that and puts the file right.
TEST_F(RecordResultsTest, CountersTheFileCannotGiveAreTakenFromMemory)
{
    struct Case {
        const char* label;
        QByteArray file; // empty: no file
    };
    const Case cases[] = {
        {"a count missing", ReplaceLine(FullFile(), "Games Lost", {})},
        {"a count that is no number", ReplaceLine(FullFile(), "Streak Wins", "Streak Wins=several")},
        {"a count too large", ReplaceLine(FullFile(), "Games Won", "Games Won=4294967296")},
        {"no file", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WriteRaw(FileWith({20, 10, 1, 3, 0}));
        SettingsFields f;
        LoadSettings(f);
        if (c.file.isEmpty())
            ASSERT_TRUE(QFile::remove(IniPath()));
        else
            WriteRaw(c.file);

        EXPECT_FALSE(ReadResults(f));
        EXPECT_EQ(Of(f), (Counters{20, 10, 1, 3, 0}));
        EXPECT_EQ(Record(f, stats1::AddLoss), "(none)");
        EXPECT_EQ(Of(f), (Counters{20, 11, 2, 0, 1}));
        EXPECT_EQ(FileCounters(), (Counters{20, 11, 2, 0, 1}));
        EXPECT_TRUE(ReadResults(f));
    }
}

// The lock cannot be had (another copy is stuck holding it): the recording
// fails with the store's message and leaves the file alone, but this copy
// counts the game all the same and shows it. Another copy then records a
// win; this copy's next recording counts its unwritten changes and the new
// one on top of that win, once.
TEST_F(RecordResultsTest, ARecordingThatFailedIsCountedByTheNextOne)
{
    struct Case {
        const char* failed;      // W, L or C (Delete), recorded while the lock is held
        Counters shownMeanwhile; // this copy's counters after the other copy's win
        char next;
        Counters file;
    };
    // The file: 12 won, 7 lost, 4 lost in a row; the other copy wins one.
    const Case cases[] = {
        {"L", {13, 8, 2, 0, 1}, 'W', {14, 8, 1, 1, 0}}, {"LL", {13, 9, 2, 0, 2}, 'W', {14, 9, 1, 1, 0}},
        {"W", {14, 7, 1, 2, 0}, 'L', {14, 8, 2, 0, 1}}, {"WC", {0, 0, 0, 0, 0}, 'L', {0, 1, 2, 0, 1}},
        {"L", {13, 8, 2, 0, 1}, 'C', {0, 0, 0, 0, 0}},
    };
    SettingsLock::SetLongestWait(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failed);
        WriteRaw(FullFile());
        SettingsFields f;
        LoadSettings(f);
        SettingsFields counted = f;
        {
            const SettingsLock stuck(SettingsKeyPath);
            ASSERT_TRUE(stuck.Locked());
            const QByteArray before = ReadRaw();
            for (const char* g = c.failed; *g; ++g) {
                ChangeOf (*g)(counted);
                EXPECT_EQ(Record(f, ChangeOf(*g)), "Failed to set data for 'Games Won'");
                EXPECT_EQ(Of(f), Of(counted));
            }
            EXPECT_EQ(ReadRaw(), before);
        }
        WriteRaw(FileWith({13, 7, 1, 1, 0}));
        // What the statistics dialog would show; the recording below must
        // find the other copy's win by itself.
        SettingsFields shown = f;
        EXPECT_TRUE(ReadResults(shown));
        EXPECT_EQ(Of(shown), c.shownMeanwhile);

        EXPECT_EQ(Record(f, ChangeOf(c.next)), "(none)");
        EXPECT_EQ(FileCounters(), c.file);
        EXPECT_EQ(Of(f), c.file);
        // Counted once: the next game adds only itself.
        EXPECT_EQ(Record(f, stats1::AddLoss), "(none)");
        EXPECT_EQ(FileCounters().won, c.file.won);
        EXPECT_EQ(FileCounters().lost, c.file.lost + 1);
        EXPECT_EQ(Of(f), FileCounters());
    }
}

} // namespace
} // namespace game2::test
