// SPDX-License-Identifier: GPL-3.0-or-later
// Two copies of the game on one settings file, each a process of its own
// (settings_copy_driver.cpp) driven command by command: every game either
// copy records is counted, the streak follows the games in the order they
// were recorded, each copy shows what the file holds, each preference group
// stands as its last writer recorded it, and the lock between a read and
// its write holds no one up once its owner is gone.
#include "tests/settings/settings_test_env.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace game2::test {
namespace {

// One running copy of the driver.
class Copy {
public:
    Copy(const QString& configDir, const char* name) : name_(name)
    {
        process_.start(SETTINGS_COPY_DRIVER, {configDir});
    }

    ~Copy()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }

    bool Started() { return process_.waitForStarted(10000); }

    void Send(const std::string& command)
    {
        process_.write(QByteArray::fromStdString(command + '\n'));
        process_.waitForBytesWritten(10000);
    }

    // The copy's next answer, or "(no answer)" when none came in time.
    std::string Answer(int milliseconds = 30000)
    {
        QDeadlineTimer deadline(milliseconds);
        while (!buffer_.contains('\n')) {
            if (!process_.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
                return "(no answer)";
            buffer_ += process_.readAllStandardOutput();
        }
        const qsizetype end = buffer_.indexOf('\n');
        const std::string line = buffer_.left(end).toStdString();
        buffer_.remove(0, end + 1);
        return line;
    }

    std::string Ask(const std::string& command)
    {
        Send(command);
        return Answer();
    }

    // Ends the copy the way the game ends: its input closes, it exits.
    int Quit()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10000))
            return -1;
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }

    // Ends it at once, whatever it holds.
    void Kill()
    {
        process_.kill();
        process_.waitForFinished(10000);
    }

    const char* Name() const { return name_; }

private:
    QProcess process_;
    QByteArray buffer_;
    const char* name_;
};

class SettingsCopiesTest : public SettingsTest {
protected:
    QString LockPath() const { return IniPath() + ".update-lock"; }

    // The counters as they stand in the file.
    // What is left in the settings folder besides the file.
    QStringList Others() const
    {
        QStringList names =
            QDir(ConfigDir() + "/Projects").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll("Zuvuvoz2.0.ini");
        return names;
    }
};

// As the issue tells it: a copy is playing when a second copy starts; the
// second gives up a game and exits, then the first gives up its game. Both
// losses are counted, and the streak is one of two losses.
TEST_F(SettingsCopiesTest, BothCopiesLossesAreCounted)
{
    Copy first(ConfigDir(), "first");
    ASSERT_TRUE(first.Started());
    ASSERT_EQ(first.Ask("load"), "counters 0 0 0 0 0"); // a first run
    Copy second(ConfigDir(), "second");
    ASSERT_TRUE(second.Started());
    ASSERT_EQ(second.Ask("load"), "counters 0 0 0 0 0");

    EXPECT_EQ(second.Ask("loss"), "counters 0 1 2 0 1");
    EXPECT_EQ(second.Quit(), 0);
    EXPECT_EQ(first.Ask("loss"), "counters 0 2 2 0 2");
    EXPECT_EQ(first.Quit(), 0);

    EXPECT_EQ(FileCounters(), (Counters{0, 2, 2, 0, 2}));
    EXPECT_TRUE(Others().isEmpty()) << Others().join(", ").toStdString();
}

// Both copies start from the same file (12 won, 7 lost, the last 4 lost)
// and record in turn. After every step the copy that recorded holds what
// the file holds; at the end the file holds every game, and the streak of
// the games in the order they were recorded, and each copy shows that when
// it looks (as its statistics dialog does).
TEST_F(SettingsCopiesTest, ResultsRecordedInTurnAreAllCounted)
{
    struct Case {
        const char* steps; // copy A or B, then W won, L lost or C cleared (Delete)
        Counters file;
    };
    const Case cases[] = {
        {"AL BL", {12, 9, 2, 0, 6}},       {"BL AL", {12, 9, 2, 0, 6}},           {"AW BW", {14, 7, 1, 2, 0}},
        {"AW BL", {13, 8, 2, 0, 1}},       {"AL BW", {13, 8, 1, 1, 0}},           {"AW AW BW AL", {15, 8, 2, 0, 1}},
        {"AL BL AW BW", {14, 9, 1, 2, 0}}, {"BW AL AL BL BW", {14, 10, 1, 1, 0}}, {"AW BC BL AW", {1, 1, 1, 1, 0}},
        {"BL BL BL AC", {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        WriteRaw(FullFile());
        Copy a(ConfigDir(), "A");
        Copy b(ConfigDir(), "B");
        ASSERT_TRUE(a.Started() && b.Started());
        ASSERT_EQ(a.Ask("load"), "counters 12 7 2 0 4");
        ASSERT_EQ(b.Ask("load"), "counters 12 7 2 0 4");

        std::istringstream steps(c.steps);
        std::string step;
        while (steps >> step) {
            SCOPED_TRACE(step);
            Copy& by = step[0] == 'A' ? a : b;
            const char* command = step[1] == 'W' ? "win" : step[1] == 'L' ? "loss" : "clear";
            const std::string file = Text(FileCounters());
            const std::string answer = by.Ask(command);
            ASSERT_NE(Text(FileCounters()), file) << "nothing recorded";
            EXPECT_EQ(answer, Text(FileCounters())) << by.Name();
        }
        EXPECT_EQ(FileCounters(), c.file);
        EXPECT_EQ(a.Ask("show"), Text(c.file));
        EXPECT_EQ(b.Ask("show"), Text(c.file));
        EXPECT_EQ(a.Quit(), 0);
        EXPECT_EQ(b.Quit(), 0);
        // The preferences were never touched.
        EXPECT_EQ(RawValues().at("SpeedSlider"), "3");
        EXPECT_EQ(RawValues().size(), 16u);
    }
}

// Each copy records games as fast as it can while the other does the same:
// not one is lost between one copy's reading the counters and its writing
// them.
TEST_F(SettingsCopiesTest, ResultsRecordedAtTheSameMomentAreAllCounted)
{
    WriteRaw(FullFile());
    Copy a(ConfigDir(), "A");
    Copy b(ConfigDir(), "B");
    ASSERT_TRUE(a.Started() && b.Started());
    ASSERT_EQ(a.Ask("load"), "counters 12 7 2 0 4");
    ASSERT_EQ(b.Ask("load"), "counters 12 7 2 0 4");

    constexpr int Games = 50;
    for (const char* command : {"losses", "wins"}) {
        SCOPED_TRACE(command);
        a.Send(std::string(command) + ' ' + std::to_string(Games));
        b.Send(std::string(command) + ' ' + std::to_string(Games));
        const std::string fromA = a.Answer();
        const std::string fromB = b.Answer();
        EXPECT_EQ(fromA.rfind("counters ", 0), 0u) << fromA;
        EXPECT_EQ(fromB.rfind("counters ", 0), 0u) << fromB;
    }
    // 100 losses on a streak of 4 losses, then 100 wins.
    EXPECT_EQ(FileCounters(), (Counters{12 + 2 * Games, 7 + 2 * Games, 1, 2 * Games, 0}));
    EXPECT_EQ(a.Quit(), 0);
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_TRUE(Others().isEmpty()) << Others().join(", ").toStdString();
}

// Preference groups recorded by both copies in turn: each group stands as
// the copy that recorded it last left it, whatever the other copy held in
// memory, and the counters are untouched.
TEST_F(SettingsCopiesTest, EachPreferenceGroupStandsAsItsLastWriterRecordedIt)
{
    WriteRaw(FullFile());
    Copy a(ConfigDir(), "A");
    Copy b(ConfigDir(), "B");
    ASSERT_TRUE(a.Started() && b.Started());
    ASSERT_EQ(a.Ask("load"), "counters 12 7 2 0 4");
    ASSERT_EQ(b.Ask("load"), "counters 12 7 2 0 4");

    for (const auto& [copy, command] : std::vector<std::pair<Copy*, const char*>>{
             {&a, "speed 9"},
             {&b, "display 0 1 0 0"},
             {&a, "suits 2 3 0 1"},
             {&b, "path /pictures/of b.bmp"},
             {&b, "speed 5"},
             {&a, "display 1 0 0 1"},
         }) {
        ASSERT_EQ(copy->Ask(command), "saved") << copy->Name() << ": " << command;
    }
    EXPECT_EQ(a.Ask("loss"), "counters 12 8 2 0 5");

    const std::map<std::string, std::string> expected = {
        {"OrigCardSize", "1"}, {"TimeDisplay", "1"}, {"TransferInfo", "0"},  {"TransferDetails", "0"},
        {"ShowPicture", "1"},  {"SpeedSlider", "5"}, {"PileSuit 0", "2"},    {"PileSuit 1", "3"},
        {"PileSuit 2", "0"},   {"PileSuit 3", "1"},  {"Games Won", "12"},    {"Games Lost", "8"},
        {"Streak Type", "2"},  {"Streak Wins", "0"}, {"Streak Losses", "5"}, {"SWBmpPath", "/pictures/of b.bmp"}};
    EXPECT_EQ(RawValues(), expected);
    EXPECT_EQ(a.Quit(), 0);
    EXPECT_EQ(b.Quit(), 0);
}

// Two first runs at the same moment: the copy that finds no file waits for
// the lock, looks again, and reads what the other copy wrote meanwhile
// instead of writing the defaults over it.
TEST_F(SettingsCopiesTest, ASecondFirstRunReadsWhatTheFirstWrote)
{
    Copy a(ConfigDir(), "A");
    Copy b(ConfigDir(), "B");
    ASSERT_TRUE(a.Started() && b.Started());
    ASSERT_EQ(a.Ask("hold"), "held");
    b.Send("load");
    EXPECT_EQ(b.Answer(500), "(no answer)") << "started while the lock was held";
    // What A's first run and its first game wrote while it held the lock.
    WriteRaw(FullFile());
    const QByteArray written = ReadRaw();
    ASSERT_EQ(a.Ask("release"), "released");
    EXPECT_EQ(b.Answer(), "counters 12 7 2 0 4");
    EXPECT_EQ(ReadRaw(), written);
}

// A copy killed while it held the lock leaves the lock file behind; the
// other copy records its game all the same. So it does when the killed
// copy had not yet written its name into the lock file.
TEST_F(SettingsCopiesTest, ALockLeftByAKilledCopyHoldsNoOneUp)
{
    WriteRaw(FullFile());
    Copy b(ConfigDir(), "B");
    ASSERT_TRUE(b.Started());
    ASSERT_EQ(b.Ask("load"), "counters 12 7 2 0 4");

    {
        Copy a(ConfigDir(), "A");
        ASSERT_TRUE(a.Started());
        ASSERT_EQ(a.Ask("hold"), "held");
        a.Kill();
    }
    ASSERT_TRUE(QFileInfo::exists(LockPath()));
    EXPECT_EQ(b.Ask("loss"), "counters 12 8 2 0 5");

    QFile empty(LockPath());
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_EQ(b.Ask("loss"), "counters 12 9 2 0 6");

    EXPECT_EQ(FileCounters(), (Counters{12, 9, 2, 0, 6}));
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_TRUE(Others().isEmpty()) << Others().join(", ").toStdString();
}

// A copy that is alive keeps its lock however old the lock file looks: the
// other copy waits for it and then counts on what it wrote.
TEST_F(SettingsCopiesTest, ALiveCopysLockIsWaitedFor)
{
    WriteRaw(FullFile());
    Copy a(ConfigDir(), "A");
    Copy b(ConfigDir(), "B");
    ASSERT_TRUE(a.Started() && b.Started());
    ASSERT_EQ(a.Ask("load"), "counters 12 7 2 0 4");
    ASSERT_EQ(b.Ask("load"), "counters 12 7 2 0 4");

    ASSERT_EQ(a.Ask("hold"), "held");
    QFile lock(LockPath());
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    lock.close();

    b.Send("loss");
    EXPECT_EQ(b.Answer(1000), "(no answer)") << "took the lock of a copy that holds it";
    ASSERT_EQ(a.Ask("release"), "released");
    EXPECT_EQ(b.Answer(), "counters 12 8 2 0 5");
    EXPECT_EQ(a.Ask("win"), "counters 13 8 1 1 0");
    EXPECT_EQ(a.Quit(), 0);
    EXPECT_EQ(b.Quit(), 0);
}

} // namespace
} // namespace game2::test
