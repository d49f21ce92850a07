// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_ops.h"
#include "tests/settings/settings_test_env.h"

#include <QFileInfo>

#include <functional>

namespace game2::test {
namespace {

using LoadTest = SettingsTest;
using SaveTest = SettingsTest;

// The sixteen values a first run writes, in the order the write log must show them. WinnableOnly,
// UndoAll and KeepGame are not among them, so a first run leaves those three out of the file.
const std::vector<SettingsWrite> FirstRunWrites = {
    {"OrigCardSize", "1"}, {"TimeDisplay", "0"}, {"TransferInfo", "1"},  {"TransferDetails", "0"},
    {"ShowPicture", "0"},  {"SpeedSlider", "8"}, {"PileSuit 0", "0"},    {"PileSuit 1", "1"},
    {"PileSuit 2", "2"},   {"PileSuit 3", "3"},  {"Games Won", "0"},     {"Games Lost", "0"},
    {"Streak Type", "0"},  {"Streak Wins", "0"}, {"Streak Losses", "0"}, {"SWBmpPath", ""},
};

// Fields that differ from the defaults everywhere, so a field left alone
// or taken from the wrong place shows.
SettingsFields Scrambled()
{
    // Every field is set away from its default: each flag flipped, speed 2 instead of 8, the suits
    // reversed to 3 2 1 0, nonzero counters and a non-empty path. A load that fails to assign a
    // field therefore leaves a visible difference, and the save tests get known non-default values
    // to compare against.
    SettingsFields f;
    f.OrigCardSize = false;
    f.TimeDisplay = true;
    f.TransferInfo = false;
    f.TransferDetails = true;
    f.ShowPicture = true;
    f.SpeedSlider = 2;
    f.PileSuit[0] = 3;
    f.PileSuit[1] = 2;
    f.PileSuit[2] = 1;
    f.PileSuit[3] = 0;
    f.GamesWon = 50;
    f.GamesLost = 60;
    f.StreakType = 1;
    f.StreakWins = 5;
    f.StreakLosses = 6;
    f.SWBmpPath = "/old/path.bmp";
    f.WinnableOnly = true;
    f.UndoAll = true;
    f.KeepGame = true;
    return f;
}

// Checks only the sixteen values a first run writes; the three separately stored options are left
// to the tests that save them.
void ExpectDefaults(const SettingsFields& f)
{
    EXPECT_TRUE(f.OrigCardSize);
    EXPECT_FALSE(f.TimeDisplay);
    EXPECT_TRUE(f.TransferInfo);
    EXPECT_FALSE(f.TransferDetails);
    EXPECT_FALSE(f.ShowPicture);
    EXPECT_EQ(f.SpeedSlider, 8);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f.PileSuit[i], i);
    EXPECT_EQ(f.GamesWon, 0);
    EXPECT_EQ(f.GamesLost, 0);
    EXPECT_EQ(f.StreakType, 0);
    EXPECT_EQ(f.StreakWins, 0);
    EXPECT_EQ(f.StreakLosses, 0);
    EXPECT_EQ(f.SWBmpPath, "");
}

// Loads into fresh fields and turns a SettingsError into its message, or "(no error)" when the
// load succeeds, so a test can compare the outcome as plain text instead of catching the exception
// itself.
std::string LoadError()
{
    SettingsFields f;
    try {
        LoadSettings(f);
    } catch (const SettingsError& e) {
        return e.what();
    }
    return "(no error)";
}

// Starting from Scrambled proves the load overwrites every field. The raw text must hold no '%',
// so names with a space such as "PileSuit 0" or "Games Won" stand in the file as written rather
// than percent-escaped.
TEST_F(LoadTest, FirstRunWritesTheSixteenDefaultsInOrder)
{
    SettingsFields f = Scrambled();
    LoadSettings(f);
    ExpectDefaults(f);
    EXPECT_EQ(SettingsStore::WriteLog(), FirstRunWrites);

    std::map<std::string, std::string> expected;
    for (const SettingsWrite& w : FirstRunWrites)
        expected[w.name] = w.value;
    EXPECT_EQ(RawValues(), expected);
    EXPECT_FALSE(ReadRaw().contains('%')) << ReadRaw().toStdString();
}

// The first load creates the file; the log is then cleared so that only the second load's writes
// would show. Equal bytes and an equal modification time show it did not even rewrite identical
// content.
TEST_F(LoadTest, LaterRunReadsEverythingAndWritesNothing)
{
    SettingsFields first;
    LoadSettings(first);
    SettingsStore::ClearWriteLog();
    const QByteArray before = ReadRaw();
    const QDateTime stamp = QFileInfo(IniPath()).lastModified();

    SettingsFields again = Scrambled();
    LoadSettings(again);
    ExpectDefaults(again);
    EXPECT_TRUE(SettingsStore::WriteLog().empty());
    EXPECT_EQ(ReadRaw(), before);
    EXPECT_EQ(QFileInfo(IniPath()).lastModified(), stamp);
}

// An empty write log shows that a complete hand-written file is taken as it is, with nothing
// repaired or added.
TEST_F(LoadTest, HandWrittenValuesAreUsed)
{
    WriteRaw(FullFile());
    SettingsFields f;
    LoadSettings(f);
    EXPECT_TRUE(f.OrigCardSize);
    EXPECT_TRUE(f.TimeDisplay);
    EXPECT_FALSE(f.TransferInfo);
    EXPECT_TRUE(f.TransferDetails);
    EXPECT_TRUE(f.ShowPicture);
    EXPECT_EQ(f.SpeedSlider, 3);
    const int suits[4] = {3, 1, 0, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f.PileSuit[i], suits[i]);
    EXPECT_EQ(f.GamesWon, 12);
    EXPECT_EQ(f.GamesLost, 7);
    EXPECT_EQ(f.StreakType, 2);
    EXPECT_EQ(f.StreakWins, 0);
    EXPECT_EQ(f.StreakLosses, 4);
    EXPECT_EQ(f.SWBmpPath, "/home/player/Pictures/side picture.bmp");
    EXPECT_TRUE(SettingsStore::WriteLog().empty());
}

TEST_F(LoadTest, ZeroCardSizeMeansLargeCards)
{
    WriteRaw(ReplaceLine(FullFile(), "OrigCardSize", "OrigCardSize=0"));
    SettingsFields f;
    LoadSettings(f);
    EXPECT_FALSE(f.OrigCardSize);
}

// Each name's line is removed in turn. When "Streak Losses" is missing, "Games Won" comes earlier
// and is valid, yet f.GamesWon stays 50: a failed load leaves every field as it was, and the file
// keeps its bytes.
TEST_F(LoadTest, AMissingIntegerStopsTheLoadAndRepairsNothing)
{
    for (const char* name : {"OrigCardSize", "SpeedSlider", "PileSuit 2", "Games Won", "Streak Losses"}) {
        const QByteArray file = ReplaceLine(FullFile(), name, {});
        WriteRaw(file);
        SettingsFields f = Scrambled();
        const SettingsFields before = f;
        try {
            LoadSettings(f);
            ADD_FAILURE() << "loaded without " << name;
        } catch (const SettingsError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Failed to get data for '") + name + "'");
        }
        EXPECT_EQ(f.GamesWon, before.GamesWon) << "fields touched by a failed load";
        EXPECT_EQ(f.SWBmpPath, before.SWBmpPath);
        EXPECT_EQ(ReadRaw(), file) << "the file was changed";
    }
    EXPECT_TRUE(SettingsStore::WriteLog().empty());
}

// The four cases are text, a decimal, 4294967296 (one more than the largest 32-bit unsigned value,
// so too large for an int) and an empty value. The flag TimeDisplay is read as an integer too, so
// its empty value fails the same way.
TEST_F(LoadTest, ANonIntegerStopsTheLoad)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Games Lost", "abc"}, {"SpeedSlider", "3.5"}, {"Streak Wins", "4294967296"}, {"TimeDisplay", ""}};
    for (const auto& [name, stored] : cases) {
        WriteRaw(ReplaceLine(FullFile(), name, QByteArray(name) + '=' + stored));
        EXPECT_EQ(LoadError(), std::string("Invalid data type for '") + name + "'") << stored;
    }
    EXPECT_TRUE(SettingsStore::WriteLog().empty());
}

// Unlike the integers, a missing path is no error: it reads as empty, and the values after it
// (StreakLosses 4) still load.
TEST_F(LoadTest, MissingBitmapPathIsEmpty)
{
    WriteRaw(ReplaceLine(FullFile(), "SWBmpPath", {}));
    SettingsFields f = Scrambled();
    LoadSettings(f);
    EXPECT_EQ(f.SWBmpPath, "");
    EXPECT_EQ(f.StreakLosses, 4);
    EXPECT_TRUE(SettingsStore::WriteLog().empty());
}

// Any nonzero value reads as true, from -1 up to 2147483647. Saving writes true as "1", so
// TransferDetails=5 comes back as TransferDetails=1.
TEST_F(LoadTest, FlagsReadAsNonzeroAndAreWrittenBackAsOne)
{
    QByteArray file = FullFile();
    file = ReplaceLine(file, "TimeDisplay", "TimeDisplay=-1");
    file = ReplaceLine(file, "TransferInfo", "TransferInfo=0");
    file = ReplaceLine(file, "TransferDetails", "TransferDetails=5");
    file = ReplaceLine(file, "ShowPicture", "ShowPicture=2147483647");
    WriteRaw(file);
    SettingsFields f;
    LoadSettings(f);
    EXPECT_TRUE(f.TimeDisplay);
    EXPECT_FALSE(f.TransferInfo);
    EXPECT_TRUE(f.TransferDetails);
    EXPECT_TRUE(f.ShowPicture);

    SaveDisplayOptions(f);
    const std::vector<SettingsWrite> expected = {
        {"TimeDisplay", "1"}, {"TransferInfo", "0"}, {"TransferDetails", "1"}, {"ShowPicture", "1"}};
    EXPECT_EQ(SettingsStore::WriteLog(), expected);
    EXPECT_EQ(RawValues()["TransferDetails"], "1");
    EXPECT_EQ(RawValues()["TimeDisplay"], "1");
}

// The speed is clamped into 1..10 in memory: 0 and -7 become 1, while 11 and 2147483647 become 10.
// The bounds 1 and 10 pass unchanged, and the file keeps the stored text.
TEST_F(LoadTest, SpeedOutOfRangeIsClampedInMemoryOnly)
{
    const std::pair<const char*, int> cases[] = {{"0", 1},   {"-7", 1},  {"1", 1},
                                                 {"10", 10}, {"11", 10}, {"2147483647", 10}};
    for (const auto& [stored, used] : cases) {
        const QByteArray file = ReplaceLine(FullFile(), "SpeedSlider", QByteArray("SpeedSlider=") + stored);
        WriteRaw(file);
        SettingsFields f;
        LoadSettings(f);
        EXPECT_EQ(f.SpeedSlider, used) << stored;
        EXPECT_EQ(ReadRaw(), file);
    }
    EXPECT_TRUE(SettingsStore::WriteLog().empty());
}

// Any stored order that is not a permutation of 0..3 replaces all four piles, not just the bad
// one. For example, 3 2 1 4 has only pile 3 out of range, yet it is read as 0 1 2 3. The cases
// cover a duplicate, a value above 3, a negative one and all four equal.
TEST_F(LoadTest, SuitOrderThatIsNoPermutationBecomesTheDefaultOrder)
{
    struct Case {
        int stored[4];
        int used[4];
    };
    const Case cases[] = {
        {{3, 1, 0, 2}, {3, 1, 0, 2}},  {{0, 0, 2, 3}, {0, 1, 2, 3}}, {{3, 2, 1, 4}, {0, 1, 2, 3}},
        {{-1, 1, 2, 3}, {0, 1, 2, 3}}, {{2, 2, 2, 2}, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        QByteArray file = FullFile();
        for (int i = 0; i < 4; ++i) {
            const QByteArray name = "PileSuit " + QByteArray::number(i);
            file = ReplaceLine(file, name, name + '=' + QByteArray::number(c.stored[i]));
        }
        WriteRaw(file);
        SettingsFields f;
        LoadSettings(f);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(f.PileSuit[i], c.used[i]) << "case starting " << c.stored[0] << " pile " << i;
        EXPECT_EQ(ReadRaw(), file);
    }
    EXPECT_TRUE(SettingsStore::WriteLog().empty());
}

// Counters are not range-checked, so negatives are kept. The expected minimum is written as
// -2147483647 - 1 because the literal 2147483648 does not fit an int before it is negated.
TEST_F(LoadTest, NegativeCountersStayAsTheyAre)
{
    QByteArray file = ReplaceLine(FullFile(), "Games Won", "Games Won=-5");
    file = ReplaceLine(file, "Streak Losses", "Streak Losses=-2147483648");
    WriteRaw(file);
    SettingsFields f;
    LoadSettings(f);
    EXPECT_EQ(f.GamesWon, -5);
    EXPECT_EQ(f.StreakLosses, -2147483647 - 1);
}

// Each save writes its own group, in its order, and leaves every other
// value in the file as it was.
TEST_F(SaveTest, EachGroupWritesOnlyItsValues)
{
    // One save function, with the exact writes it must log, in order, when given Scrambled fields.
    struct Group {
        const char* label;
        std::function<void(const SettingsFields&)> save;
        std::vector<SettingsWrite> writes;
    };
    const std::vector<Group> groups = {
        {"display",
         SaveDisplayOptions,
         {{"TimeDisplay", "1"}, {"TransferInfo", "0"}, {"TransferDetails", "1"}, {"ShowPicture", "1"}}},
        {"bitmap", SaveBitmapPath, {{"SWBmpPath", "/old/path.bmp"}}},
        {"suits", SavePileSuits, {{"PileSuit 0", "3"}, {"PileSuit 1", "2"}, {"PileSuit 2", "1"}, {"PileSuit 3", "0"}}},
        {"speed", SaveSpeed, {{"SpeedSlider", "2"}}},
        {"winnable only", SaveWinnableOnly, {{"WinnableOnly", "1"}}},
        {"undo all", SaveUndoAll, {{"UndoAll", "1"}}},
        {"keep game", SaveKeepGame, {{"KeepGame", "1"}}},
        {"results",
         SaveResults,
         {{"Games Won", "50"},
          {"Games Lost", "60"},
          {"Streak Type", "1"},
          {"Streak Wins", "5"},
          {"Streak Losses", "6"}}},
    };
    for (const Group& g : groups) {
        SettingsFields defaults;
        // The load only creates the file on the first pass; the next step resets the raw text
        // anyway, so each group is compared against the same sixteen values.
        LoadSettings(defaults); // creates the file on the first pass
        SettingsFields all = defaults;
        // Reset the file to the defaults so every group starts alike.
        WriteRaw("[General]\nOrigCardSize=1\nTimeDisplay=0\nTransferInfo=1\nTransferDetails=0\n"
                 "ShowPicture=0\nSpeedSlider=8\nPileSuit 0=0\nPileSuit 1=1\nPileSuit 2=2\n"
                 "PileSuit 3=3\nGames Won=0\nGames Lost=0\nStreak Type=0\nStreak Wins=0\n"
                 "Streak Losses=0\nSWBmpPath=\n");
        // The expected map starts as the file before the save, and only the group's own names are
        // overlaid. The three single-option groups add names the default file lacks, so the map
        // grows by one entry for each of them.
        std::map<std::string, std::string> expected = RawValues();
        SettingsStore::ClearWriteLog();

        g.save(Scrambled());

        // Must be cleared before the save, since the load above may have logged the first-run
        // writes.
        EXPECT_EQ(SettingsStore::WriteLog(), g.writes) << g.label;
        for (const SettingsWrite& w : g.writes)
            expected[w.name] = w.value;
        EXPECT_EQ(RawValues(), expected) << g.label;
    }
}

// Every group is saved from Scrambled and read back by a fresh load. The three separately stored
// options are saved only after a first reload, which shows that their absence is not an error.
TEST_F(SaveTest, SavedValuesAreLoadedOnTheNextRun)
{
    SettingsFields f;
    LoadSettings(f);
    const SettingsFields changed = Scrambled();
    SaveDisplayOptions(changed);
    SaveBitmapPath(changed);
    SavePileSuits(changed);
    SaveSpeed(changed);
    SaveResults(changed);

    SettingsFields next;
    LoadSettings(next);
    // The options that are values of their own read as off until saved.
    EXPECT_FALSE(next.WinnableOnly);
    EXPECT_FALSE(next.UndoAll);
    EXPECT_FALSE(next.KeepGame);
    SaveWinnableOnly(changed);
    SaveUndoAll(changed);
    SaveKeepGame(changed);
    // Loading into the same object again means every field checked below is overwritten from the
    // file, not left over from the first reload.
    LoadSettings(next);
    EXPECT_TRUE(next.WinnableOnly);
    EXPECT_TRUE(next.UndoAll);
    EXPECT_TRUE(next.KeepGame);
    EXPECT_TRUE(next.OrigCardSize) << "no save writes the card size";
    EXPECT_TRUE(next.TimeDisplay);
    EXPECT_FALSE(next.TransferInfo);
    EXPECT_TRUE(next.TransferDetails);
    EXPECT_TRUE(next.ShowPicture);
    EXPECT_EQ(next.SpeedSlider, 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(next.PileSuit[i], 3 - i);
    EXPECT_EQ(next.GamesWon, 50);
    EXPECT_EQ(next.GamesLost, 60);
    EXPECT_EQ(next.StreakType, 1);
    EXPECT_EQ(next.StreakWins, 5);
    EXPECT_EQ(next.StreakLosses, 6);
    EXPECT_EQ(next.SWBmpPath, "/old/path.bmp");
}

// The config folder cannot hold the settings file: its "Projects" folder
// is taken by a regular file. Root is not stopped by file modes, but no one
// can create a folder below a regular file.
TEST_F(SaveTest, WriteIntoAnUnusableLocationIsReported)
{
    QFile blocker(ConfigDir() + "/Projects");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // The first-run write fails on its first value, so the error names OrigCardSize.
    EXPECT_EQ(LoadError(), "Failed to set data for 'OrigCardSize'");
    SettingsFields f = Scrambled();
    // Each save is expected to fail on the first name it writes, matching the order in the write
    // log of EachGroupWritesOnlyItsValues.
    const std::pair<std::function<void(const SettingsFields&)>, const char*> saves[] = {
        {SaveDisplayOptions, "TimeDisplay"},
        {SaveBitmapPath, "SWBmpPath"},
        {SavePileSuits, "PileSuit 0"},
        {SaveSpeed, "SpeedSlider"},
        {SaveResults, "Games Won"}};
    for (const auto& [save, name] : saves) {
        try {
            save(f);
            ADD_FAILURE() << "no error writing " << name;
        } catch (const SettingsError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Failed to set data for '") + name + "'");
        }
    }
    // A failed write never enters the write log.
    EXPECT_TRUE(SettingsStore::WriteLog().empty());
}

// A settings path that cannot be read (here a folder) is neither taken for
// a first run nor overwritten: the load fails naming the first value.
TEST_F(SaveTest, UnreadableSettingsFileIsNotOverwritten)
{
    // Making the settings path a directory means it exists but cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(IniPath()));
    EXPECT_EQ(LoadError(), "Failed to get data for 'OrigCardSize'");
    try {
        SaveResults(Scrambled());
        ADD_FAILURE() << "wrote over an unreadable settings file";
    } catch (const SettingsError& e) {
        EXPECT_STREQ(e.what(), "Failed to set data for 'Games Won'");
    }
    // Neither the failed load nor the failed save removed or replaced the directory.
    EXPECT_TRUE(QFileInfo(IniPath()).isDir());
    EXPECT_TRUE(SettingsStore::WriteLog().empty());
}

// The settings come from the user's own file alone. Qt's settings would
// otherwise look a value up in further files when the user's file lacks it:
// the organisation's file beside it and the system-wide files of both.
class FallbackTest : public SettingsTest {
protected:
    // Points the system-scope INI path at a temporary folder, so the fallback files can be planted
    // without touching any real system folder.
    void SetUp() override
    {
        SettingsTest::SetUp();
        ASSERT_TRUE(systemDir_.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, systemDir_.path());
    }

    struct OtherFile {
        const char* what;
        QString path;
    };
    // The three places besides the user's own file where QSettings would look a value up. The
    // paths follow the organisation "Projects" and the application "Zuvuvoz2.0" used by the user's
    // file.
    std::vector<OtherFile> OtherFiles() const
    {
        return {
            {"system-wide file of the program", systemDir_.path() + "/Projects/Zuvuvoz2.0.ini"},
            {"system-wide file of the organisation", systemDir_.path() + "/Projects.ini"},
            {"user's file of the organisation", ConfigDir() + "/Projects.ini"},
        };
    }

    // Creates the parent folders, then writes the text. Its ASSERTs stop only this helper, not the
    // calling test, as gtest fatal assertions do in a void function.
    static void WriteOther(const QString& path, const QByteArray& text)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(text), text.size());
    }

private:
    QTemporaryDir systemDir_;
};

// Each fallback file supplies the missing name as 5, yet the load must still fail naming it. Each
// fallback file is removed before the next case so that it cannot leak into it.
TEST_F(FallbackTest, AValueMissingFromTheUsersFileStopsTheLoadWhateverOtherFilesHold)
{
    for (const OtherFile& other : OtherFiles()) {
        for (const char* name : {"OrigCardSize", "SpeedSlider", "Games Won", "Streak Losses"}) {
            SCOPED_TRACE(std::string(other.what) + ", " + name);
            WriteRaw(ReplaceLine(FullFile(), name, {}));
            WriteOther(other.path, "[General]\n" + QByteArray(name) + "=5\n");
            EXPECT_EQ(LoadError(), std::string("Failed to get data for '") + name + "'");
            ASSERT_TRUE(QFile::remove(other.path));
        }
    }
    EXPECT_TRUE(SettingsStore::WriteLog().empty());
}

// A user file holding only a comment and an empty group counts as a first run, even when a
// fallback holds a complete file. The log is cleared each pass because each pass writes the
// sixteen defaults again.
TEST_F(FallbackTest, AUsersFileWithoutValuesIsAFirstRunWhateverOtherFilesHold)
{
    for (const OtherFile& other : OtherFiles()) {
        SCOPED_TRACE(other.what);
        SettingsStore::ClearWriteLog();
        WriteRaw("; nothing but a comment\n[General]\n");
        WriteOther(other.path, FullFile());
        SettingsFields f = Scrambled();
        LoadSettings(f);
        ExpectDefaults(f);
        EXPECT_EQ(SettingsStore::WriteLog(), FirstRunWrites);
        ASSERT_TRUE(QFile::remove(other.path));
    }
}

} // namespace
} // namespace game2::test
