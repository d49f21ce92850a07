// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_ops.h"
#include "settings/settings_store.h"
#include "tests/settings/settings_test_env.h"
#include "tests/support/qt_printers.h"

#include <QFileInfo>

#include <sys/file.h>

namespace game2::test {
namespace {

using StoreTest = SettingsTest;

TEST_F(StoreTest, KeyExistsOnlyWhenTheFileHoldsAValue)
{
    SettingsStore store;
    EXPECT_FALSE(store.Open(SettingsKeyPath, false)) << "no file yet";
    EXPECT_FALSE(QFile::exists(IniPath())) << "opening must not create the file";

    WriteRaw("; nothing but a comment\n[General]\n");
    EXPECT_FALSE(store.Open(SettingsKeyPath, false)) << "a file without values";

    WriteRaw("[General]\nGames Won=1\n");
    EXPECT_TRUE(store.Open(SettingsKeyPath, false));
    EXPECT_EQ(store.GetInt("Games Won"), 1);
}

TEST_F(StoreTest, MalformedKeyPathsDoNotOpen)
{
    SettingsStore store;
    for (const char* path : {"", "Projects\\Zuvuvoz2.0", "Software\\Projects", "Software\\\\Zuvuvoz2.0",
                             "Software\\..\\Zuvuvoz2.0", "Software\\Projects\\a/b"}) {
        EXPECT_FALSE(store.Open(path, true)) << path;
    }
    EXPECT_TRUE(store.Open(SettingsKeyPath, true));
}

TEST_F(StoreTest, CreatingOpenWritesTheFileWithTheFirstValue)
{
    SettingsStore store;
    ASSERT_TRUE(store.Open(SettingsKeyPath, true));
    store.PutInt("Games Won", 3);
    EXPECT_EQ(ReadRaw(), "[General]\nGames Won=3\n");
}

// Names with blanks are kept exactly, in [General], and the file a person
// edits by hand is read back the same way.
TEST_F(StoreTest, NamesWithBlanksAreStoredVerbatim)
{
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(SettingsKeyPath, true));
        store.PutInt("PileSuit 0", 2);
        store.PutInt("Streak Losses", -4);
        store.PutText("SWBmpPath", "/pics/my side.bmp");
    }
    EXPECT_EQ(ReadRaw(),
              "[General]\n"
              "PileSuit 0=2\n"
              "SWBmpPath=/pics/my side.bmp\n"
              "Streak Losses=-4\n");

    WriteRaw("; edited by hand\r\n"
             "[General]\r\n"
             "  PileSuit 0 =  1  \r\n"
             "Games Won=9\r\n"
             "garbage line without equals\r\n"
             "SWBmpPath=C:\\Pics\\side.bmp\r\n");
    SettingsStore store;
    ASSERT_TRUE(store.Open(SettingsKeyPath, false));
    EXPECT_EQ(store.GetInt("PileSuit 0"), 1);
    EXPECT_EQ(store.GetInt("Games Won"), 9);
    EXPECT_EQ(store.GetText("SWBmpPath"), "C:\\Pics\\side.bmp");
}

TEST_F(StoreTest, TextsRoundTripThroughTheFile)
{
    const std::string texts[] = {
        "",           "  leading and trailing  ", "\"quoted\"", "back\\slash \"q\"", "two\nlines\tand tab",
        "a,b;c=d #e", "Sch\xc3\xb6n.bmp"};
    for (const std::string& text : texts) {
        {
            SettingsStore store;
            ASSERT_TRUE(store.Open(SettingsKeyPath, true));
            store.PutText("SWBmpPath", text);
        }
        // Read through a fresh copy of the file, not the in-process cache.
        QByteArray raw = ReadRaw();
        WriteRaw(raw + "\n");
        SettingsStore store;
        ASSERT_TRUE(store.Open(SettingsKeyPath, false));
        EXPECT_EQ(store.GetText("SWBmpPath"), text) << raw.toStdString();
    }
}

TEST_F(StoreTest, IntegersAreStrict32BitDecimal)
{
    struct Case {
        const char* stored;
        bool valid;
        std::int32_t value;
    };
    const Case cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"  42  ", true, 42},
        {"+7", true, 7},
        {"-15", true, -15},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"abc", false, 0},
        {"3.5", false, 0},
        {"1e3", false, 0},
        {"0x10", false, 0},
        {"1 2", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"+-1", false, 0},
        {"12abc", false, 0},
    };
    for (const Case& c : cases) {
        WriteRaw(QByteArray("[General]\nGames Won=") + c.stored + "\n");
        SettingsStore store;
        ASSERT_TRUE(store.Open(SettingsKeyPath, false));
        if (c.valid) {
            EXPECT_EQ(store.GetInt("Games Won"), c.value) << c.stored;
        } else {
            try {
                store.GetInt("Games Won");
                ADD_FAILURE() << "accepted '" << c.stored << "'";
            } catch (const SettingsError& e) {
                EXPECT_STREQ(e.what(), "Invalid data type for 'Games Won'") << c.stored;
                EXPECT_EQ(e.valueName(), "Games Won");
            }
        }
    }
}

TEST_F(StoreTest, MissingValues)
{
    WriteRaw("[General]\nGames Won=1\n");
    SettingsStore store;
    ASSERT_TRUE(store.Open(SettingsKeyPath, false));
    try {
        store.GetInt("Streak Losses");
        ADD_FAILURE() << "missing integer accepted";
    } catch (const SettingsError& e) {
        EXPECT_STREQ(e.what(), "Failed to get data for 'Streak Losses'");
    }
    EXPECT_EQ(store.GetText("SWBmpPath"), "");
}

// Bytes that are not UTF-8 are not text: they are refused, not mangled.
TEST_F(StoreTest, ValueThatIsNotTextIsTheWrongType)
{
    WriteRaw("[General]\nSWBmpPath=/pics/\xff\xfe.bmp\nGames Won=\xff\n");
    SettingsStore store;
    ASSERT_TRUE(store.Open(SettingsKeyPath, false));
    EXPECT_THROW(
        {
            try {
                store.GetText("SWBmpPath");
            } catch (const SettingsError& e) {
                EXPECT_STREQ(e.what(), "Invalid data type for 'SWBmpPath'");
                throw;
            }
        },
        SettingsError);
    EXPECT_THROW(store.GetInt("Games Won"), SettingsError);
}

TEST_F(StoreTest, WriteLogRecordsEveryPutInOrder)
{
    SettingsStore store;
    ASSERT_TRUE(store.Open(SettingsKeyPath, true));
    store.PutInt("Games Won", -3);
    store.PutText("SWBmpPath", "x.bmp");
    store.PutInt("Games Won", 4);
    const std::vector<SettingsWrite> expected = {{"Games Won", "-3"}, {"SWBmpPath", "x.bmp"}, {"Games Won", "4"}};
    EXPECT_EQ(SettingsStore::WriteLog(), expected);
    SettingsStore::ClearWriteLog();
    EXPECT_TRUE(SettingsStore::WriteLog().empty());
}

// A group's values reach the file together at the commit; a group that is
// closed before its commit never reaches it.
TEST_F(StoreTest, AGroupReachesTheFileWholeOrNotAtAll)
{
    WriteRaw("[General]\nGames Won=1\nGames Lost=2\n");
    const QByteArray before = ReadRaw();
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(SettingsKeyPath, true));
        store.StartGroup();
        store.PutInt("Games Won", 5);
        store.PutInt("Games Lost", 6);
        EXPECT_EQ(ReadRaw(), before) << "written before the commit";
        store.Close();
    }
    EXPECT_EQ(ReadRaw(), before) << "a group closed before its commit was written";
    EXPECT_TRUE(SettingsStore::WriteLog().empty());

    SettingsStore store;
    ASSERT_TRUE(store.Open(SettingsKeyPath, true));
    store.StartGroup();
    store.PutInt("Games Lost", 8);
    store.PutInt("Games Won", 7);
    EXPECT_EQ(ReadRaw(), before);
    store.CommitGroup();
    EXPECT_EQ(ReadRaw(), "[General]\nGames Lost=8\nGames Won=7\n");
    const std::vector<SettingsWrite> expected = {{"Games Lost", "8"}, {"Games Won", "7"}};
    EXPECT_EQ(SettingsStore::WriteLog(), expected);

    // After the commit, puts are written through again.
    store.PutInt("Games Won", 9);
    EXPECT_EQ(RawValues()["Games Won"], "9");
}

// What a write killed half-way leaves beside the file: its new copy of the
// file that was never renamed over it ("<file>.saving-" and six letters or
// digits), and the lock file of a write of an earlier version, here empty
// (killed before it named its owner, so Qt could not tell whose it is and
// would wait half a minute). The next write clears both. The player's own
// files beside it stay, whatever their names and ages, and so does a new
// copy that a write still holds.
TEST_F(StoreTest, ALockAndCopyLeftByAKilledWriteAreCleared)
{
    WriteRaw("[General]\nGames Won=1\n");
    const QString folder = QFileInfo(IniPath()).path();
    auto make = [](const QString& path, const QByteArray& text, const QDateTime& stamp) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(text), text.size());
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    };
    const QDateTime now = QDateTime::currentDateTime();
    make(folder + "/Zuvuvoz2.0.ini.backup", "[General]\nGames Won=100\n", now.addSecs(-3600));
    make(folder + "/Zuvuvoz2.0.ini.lock", {}, now.addSecs(-2));
    make(folder + "/Zuvuvoz2.0.ini.saving-x7Qz2k", "[General]\nGames Won=2\n", now.addSecs(-1));
    // Newer than the lock, with names like those of a copy.
    make(folder + "/Zuvuvoz2.0.ini.myfile", "[General]\nGames Won=101\n", now);
    make(folder + "/Zuvuvoz2.0.ini.x7Qz2k", "[General]\nGames Won=102\n", now);
    make(folder + "/Zuvuvoz2.0.ini.saving-x7Qz2", "mine\n", now);
    make(folder + "/Zuvuvoz2.0.ini.saving-x7Qz2k7", "mine\n", now);
    // A copy another write is writing: it holds it.
    make(folder + "/Zuvuvoz2.0.ini.saving-Held01", "[General]\nGames Won=3\n", now);
    QFile held(folder + "/Zuvuvoz2.0.ini.saving-Held01");
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);

    SettingsStore store;
    ASSERT_TRUE(store.Open(SettingsKeyPath, true));
    store.PutInt("Games Won", 3);
    EXPECT_EQ(ReadRaw(), "[General]\nGames Won=3\n");
    const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    EXPECT_EQ(left.join(", "),
              "Zuvuvoz2.0.ini, Zuvuvoz2.0.ini.backup, Zuvuvoz2.0.ini.myfile, "
              "Zuvuvoz2.0.ini.saving-Held01, Zuvuvoz2.0.ini.saving-x7Qz2, "
              "Zuvuvoz2.0.ini.saving-x7Qz2k7, Zuvuvoz2.0.ini.x7Qz2k");
}

// Qt reads a settings file again only when its size or its modification
// time, to the millisecond, has changed; a copy of the game would not see
// another copy's write of the same size made within the millisecond of its
// own last look. So every write leaves the file with a later time than it
// found there, even when the clock has not moved on past it (here the file
// is stamped ahead of the clock).
TEST_F(StoreTest, AWriteLeavesTheFileWithALaterTimeThanItFound)
{
    for (int ahead : {0, 1, 5000}) {
        SCOPED_TRACE(ahead);
        WriteRaw("[General]\nGames Won=1\n");
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QDateTime stamp = QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch() + ahead);
        ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        file.close();

        SettingsStore store;
        ASSERT_TRUE(store.Open(SettingsKeyPath, true));
        store.PutInt("Games Won", 2); // the same size
        const QDateTime written = QFileInfo(IniPath()).lastModified();
        EXPECT_GT(written, stamp);
        if (ahead == 5000) {
            EXPECT_EQ(written, stamp.addMSecs(1));
        }
        EXPECT_EQ(ReadRaw(), "[General]\nGames Won=2\n");
    }
}

TEST_F(StoreTest, UseBeforeOpenFails)
{
    SettingsStore store;
    EXPECT_THROW(store.GetInt("Games Won"), SettingsError);
    EXPECT_THROW(store.PutInt("Games Won", 1), SettingsError);
    store.Close();
    EXPECT_TRUE(SettingsStore::WriteLog().empty());
}

} // namespace
} // namespace game2::test
