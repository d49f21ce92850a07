// SPDX-License-Identifier: GPL-3.0-or-later
// The history file of finished games: its lines read back as written,
// damaged lines skipped and counted, a torn last line mended before the
// next game, a huge, binary or strange file read without a crash or a
// wait, a failed append told once, and two copies of the game appending at
// once without a line mixed.
#include "Stats1/history_file.h"
#include "Stats1/history_recorder.h"
#include "tests/support/history_folder.h"

#include <QProcess>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <set>

#include <sys/stat.h>

namespace {

using stats1::FinishedGame;
using stats1::LineKind;

FinishedGame Game(std::uint32_t deal, bool won, int seconds, int moves, int offsetHours = 2)
{
    const QDateTime when =
        QDateTime::fromSecsSinceEpoch(1765500000 + qint64(deal) % 100000).toOffsetFromUtc(offsetHours * 3600);
    return {when, deal, won, seconds, moves};
}

class HistoryFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    void Append(const FinishedGame& game)
    {
        const auto error = stats1::AppendToHistory(folder.FilePath(), game);
        ASSERT_FALSE(error) << error->toStdString();
    }

    tests::HistoryFolder folder;
};

TEST(HistoryLineTest, AGameReadsBackAsItWasWritten)
{
    const FinishedGame games[] = {
        Game(4242, true, 307, 85),
        Game(0, false, 0, 0, 0),
        Game(4294967295u, true, 86399, 1000, -5),
    };
    for (const FinishedGame& game : games) {
        const QByteArray line = stats1::HistoryLine(game);
        SCOPED_TRACE(line.toStdString());
        ASSERT_TRUE(line.endsWith('\n'));
        const stats1::ParsedLine parsed = stats1::ParseHistoryLine(QByteArrayView(line).chopped(1));
        ASSERT_EQ(parsed.kind, LineKind::Game);
        EXPECT_EQ(parsed.game, game);
        EXPECT_EQ(parsed.game.when.offsetFromUtc(), game.when.offsetFromUtc()) << "the offset is kept";
    }
    EXPECT_EQ(stats1::HistoryLine(Game(4242, true, 307, 85)).toStdString(),
              QDateTime::fromSecsSinceEpoch(1765504242).toOffsetFromUtc(7200).toString(Qt::ISODate).toStdString() +
                  ",4242,won,307,85\n");
    EXPECT_EQ(stats1::HistoryLine(Game(7, false, 5, 1, 0)).toStdString(), "2025-12-12T00:40:07Z,7,lost,5,1\n");
}

TEST(HistoryLineTest, WhatALineHolds)
{
    struct Case {
        const char* line;
        LineKind kind;
    };
    const Case cases[] = {
        {"2026-05-01T14:03:07+02:00,4242,won,307,85", LineKind::Game},
        {"2026-05-01T14:03:07Z,4242,lost,307,85", LineKind::Game},
        {"2026-05-01T14:03:07-05:00,4294967295,won,0,0\r", LineKind::Game}, // saved by a spreadsheet
        {"date_time,deal,result,playing_seconds,moves", LineKind::Header},
        {"", LineKind::Blank},
        {"  \r", LineKind::Blank},
        // Damaged: the field count, numbers, the result, the date.
        {"2026-05-01T14:03:07+02:00,4242,won,307", LineKind::Damaged},
        {"2026-05-01T14:03:07+02:00,4242,won,307,85,1", LineKind::Damaged},
        {"2026-05-01T14:03:07+02:00,42x2,won,307,85", LineKind::Damaged},
        {"2026-05-01T14:03:07+02:00,-1,won,307,85", LineKind::Damaged},
        {"2026-05-01T14:03:07+02:00,4294967296,won,307,85", LineKind::Damaged},
        {"2026-05-01T14:03:07+02:00,4242,won,,85", LineKind::Damaged},
        {"2026-05-01T14:03:07+02:00,4242,won,307, 85", LineKind::Damaged},
        {"2026-05-01T14:03:07+02:00,4242,won,99999999999,85", LineKind::Damaged},
        {"2026-05-01T14:03:07+02:00,4242,Won,307,85", LineKind::Damaged},
        {"2026-05-01T14:03:07+02:00,4242,draw,307,85", LineKind::Damaged},
        {"2026-05-01T14:03:07,4242,won,307,85", LineKind::Damaged}, // no offset: no fixed moment
        {"2026-13-01T14:03:07+02:00,4242,won,307,85", LineKind::Damaged},
        {"yesterday+00:00,4242,won,307,85", LineKind::Damaged},
        {"2026-05-01T14:03:07+02:00,4242,won,307,85garbage", LineKind::Damaged},
        {"\x01\x02\xff\xfe", LineKind::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(stats1::ParseHistoryLine(QByteArrayView(c.line)).kind, c.kind);
    }
    const QByteArray longLine = "2026-05-01T14:03:07+02:00,4242,won,307," + QByteArray(200, '1');
    EXPECT_EQ(stats1::ParseHistoryLine(longLine).kind, LineKind::Damaged);
}

TEST(HistoryLineTest, BestWinIsTheShortestWinOfEachDeal)
{
    const std::vector<FinishedGame> games = {
        Game(5, true, 300, 90), Game(5, false, 20, 3),   Game(5, true, 240, 80),
        Game(5, true, 260, 70), Game(9, false, 100, 40), Game(11, true, 59, 60),
    };
    const std::map<std::uint32_t, int> best = stats1::BestWins(games);
    EXPECT_EQ(best, (std::map<std::uint32_t, int>{{5, 240}, {11, 59}})) << "a deal never won has none";
}

TEST_F(HistoryFileTest, TheFirstGameWritesTheHeaderAndEachGameOneLine)
{
    EXPECT_EQ(folder.FilePath(), folder.DataHome() + "/tarvola/history.csv");
    Append(Game(1, true, 61, 70));
    Append(Game(2, false, 3, 2));
    const QList<QByteArray> lines = folder.Lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "date_time,deal,result,playing_seconds,moves");
    EXPECT_EQ(lines[1] + '\n', stats1::HistoryLine(Game(1, true, 61, 70)));
    EXPECT_EQ(lines[2] + '\n', stats1::HistoryLine(Game(2, false, 3, 2)));

    const stats1::HistoryReading reading = stats1::ReadHistory(folder.FilePath());
    EXPECT_EQ(reading.games, (std::vector<FinishedGame>{Game(1, true, 61, 70), Game(2, false, 3, 2)}));
    EXPECT_EQ(reading.damaged, 0);
    EXPECT_FALSE(reading.cut);
    EXPECT_FALSE(reading.empty);
    EXPECT_FALSE(reading.error);
}

TEST_F(HistoryFileTest, XdgDataHomeIsHonouredOnlyWhenAbsolute)
{
    EXPECT_EQ(stats1::HistoryFilePath(), folder.DataHome() + "/tarvola/history.csv");
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    for (const char* relative : {"", "data"}) {
        qputenv("XDG_DATA_HOME", relative);
        EXPECT_EQ(stats1::HistoryFilePath(), QDir::homePath() + "/.local/share/tarvola/history.csv") << relative;
    }
    qputenv("XDG_DATA_HOME", before);
}

// A crash or a full disk tore the last line: the next game starts on a
// line of its own, the torn one counts as damaged, and every byte before
// the new line is as it was.
TEST_F(HistoryFileTest, ATornLastLineIsEndedBeforeTheNextGame)
{
    Append(Game(1, true, 61, 70));
    const QByteArray torn = folder.Read() + "2026-05-01T14:03:07+02:00,42";
    ASSERT_TRUE(folder.Write(torn));
    Append(Game(2, false, 3, 2));

    const QByteArray after = folder.Read();
    EXPECT_TRUE(after.startsWith(torn)) << "nothing before is rewritten";
    EXPECT_EQ(after.mid(torn.size()), "\n" + stats1::HistoryLine(Game(2, false, 3, 2)));
    const stats1::HistoryReading reading = stats1::ReadHistory(folder.FilePath());
    EXPECT_EQ(reading.games, (std::vector<FinishedGame>{Game(1, true, 61, 70), Game(2, false, 3, 2)}));
    EXPECT_EQ(reading.damaged, 1);
}

TEST_F(HistoryFileTest, DamagedLinesAreSkippedAndCounted)
{
    QByteArray text = "date_time,deal,result,playing_seconds,moves\n";
    text += stats1::HistoryLine(Game(1, true, 61, 70));
    text += "1,2,3\n";
    text += "\n";
    text += stats1::HistoryLine(Game(2, false, 3, 2));
    text += "2026-05-01T14:03:07+02:00,4242,maybe,307,85\n";
    text += "date_time,deal,result,playing_seconds,moves\n"; // two copies made the file at once
    text += stats1::HistoryLine(Game(3, true, 600, 99));
    ASSERT_TRUE(folder.Write(text));
    const stats1::HistoryReading reading = stats1::ReadHistory(folder.FilePath());
    EXPECT_EQ(reading.games,
              (std::vector<FinishedGame>{Game(1, true, 61, 70), Game(2, false, 3, 2), Game(3, true, 600, 99)}));
    EXPECT_EQ(reading.damaged, 2);
}

// Larger than what is read: the newest games, from the first whole line
// of the part read on; binary garbage before them is not looked at.
TEST_F(HistoryFileTest, AHugeFileIsReadFromItsEnd)
{
    QByteArray text(3 * 1024 * 1024, '\0');
    for (char& byte : text)
        byte = char(QRandomGenerator::global()->bounded(256));
    text += '\n';
    for (std::uint32_t deal = 0; deal < 1000; ++deal)
        text += stats1::HistoryLine(Game(deal, deal % 3 == 0, int(deal), 50));
    ASSERT_TRUE(folder.Write(text));

    const stats1::HistoryReading reading = stats1::ReadHistory(folder.FilePath());
    EXPECT_TRUE(reading.cut);
    ASSERT_EQ(reading.games.size(), 1000u);
    EXPECT_EQ(reading.games.front(), Game(0, true, 0, 50));
    EXPECT_EQ(reading.games.back(), Game(999, true, 999, 50));
    EXPECT_GT(reading.damaged, 0) << "the garbage in the part read";

    // A smaller cut falls inside the games: the first whole line is the
    // first game read.
    const stats1::HistoryReading tail = stats1::ReadHistory(folder.FilePath(), 1000);
    EXPECT_TRUE(tail.cut);
    EXPECT_EQ(tail.damaged, 0);
    ASSERT_FALSE(tail.games.empty());
    EXPECT_LT(tail.games.size(), 30u);
    EXPECT_EQ(tail.games.back(), Game(999, true, 999, 50));
}

TEST_F(HistoryFileTest, BinaryGarbageIsDamagedLinesAndNothingElse)
{
    QByteArray text(200000, '\0');
    for (char& byte : text)
        byte = char(QRandomGenerator::global()->bounded(256));
    ASSERT_TRUE(folder.Write(text));
    const stats1::HistoryReading reading = stats1::ReadHistory(folder.FilePath());
    EXPECT_TRUE(reading.games.empty());
    EXPECT_GT(reading.damaged, 0);
    EXPECT_FALSE(reading.error);
    // The next game still gets a whole line of its own.
    Append(Game(8, true, 80, 88));
    EXPECT_EQ(stats1::ReadHistory(folder.FilePath()).games, std::vector<FinishedGame>{Game(8, true, 80, 88)});
}

// A folder or a named pipe in the file's place: reading says so and
// appending fails at once; neither waits for a writer or reader.
TEST_F(HistoryFileTest, SomethingElseInTheFilesPlaceIsAnErrorNotAWait)
{
    QDir().mkpath(QFileInfo(folder.FilePath()).absolutePath());
    for (const char* kind : {"folder", "pipe"}) {
        SCOPED_TRACE(kind);
        const QByteArray path = QFile::encodeName(folder.FilePath());
        if (std::string(kind) == "folder")
            ASSERT_TRUE(QDir().mkpath(folder.FilePath()));
        else
            ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
        const stats1::HistoryReading reading = stats1::ReadHistory(folder.FilePath());
        EXPECT_TRUE(reading.error);
        EXPECT_TRUE(reading.games.empty());
        EXPECT_TRUE(stats1::AppendToHistory(folder.FilePath(), Game(1, true, 1, 1)));
        EXPECT_TRUE(stats1::ClearHistory(folder.FilePath()));
        if (std::string(kind) == "folder")
            ASSERT_TRUE(QDir().rmdir(folder.FilePath()));
        else
            ASSERT_TRUE(QFile::remove(folder.FilePath()));
    }
}

TEST_F(HistoryFileTest, NoFileIsAnEmptyHistoryAndClearEmptiesIt)
{
    stats1::HistoryReading reading = stats1::ReadHistory(folder.FilePath());
    EXPECT_TRUE(reading.empty);
    EXPECT_TRUE(reading.games.empty());
    EXPECT_FALSE(reading.error);
    EXPECT_FALSE(stats1::ClearHistory(folder.FilePath())) << "nothing to clear is no failure";

    Append(Game(1, true, 61, 70));
    EXPECT_FALSE(stats1::ClearHistory(folder.FilePath()));
    EXPECT_TRUE(QFileInfo::exists(folder.FilePath()));
    EXPECT_EQ(folder.Read(), "");
    reading = stats1::ReadHistory(folder.FilePath());
    EXPECT_TRUE(reading.empty);
    // The next game starts the file again with its header.
    Append(Game(2, false, 3, 2));
    EXPECT_EQ(folder.Lines().size(), 2);
    EXPECT_EQ(folder.Lines()[0], stats1::HistoryHeader);
}

// The folder cannot be made: the first failure is told, the next ones are
// not, and once an append succeeds a new failure is told again. The lines
// written before stay.
TEST_F(HistoryFileTest, AFailedAppendIsToldOnceUntilOneSucceeds)
{
    stats1::HistoryRecorder recorder;
    EXPECT_FALSE(recorder.Record(Game(1, true, 61, 70)));
    const QByteArray before = folder.Read();

    ASSERT_TRUE(folder.Block());
    const std::optional<QString> told = recorder.Record(Game(2, false, 3, 2));
    ASSERT_TRUE(told);
    EXPECT_TRUE(told->startsWith("Failed to add the game to the history file '" + folder.FilePath() + "': "))
        << told->toStdString();
    EXPECT_FALSE(recorder.Record(Game(3, false, 3, 2))) << "told once";

    ASSERT_TRUE(folder.Unblock());
    ASSERT_TRUE(folder.Write(before));
    EXPECT_FALSE(recorder.Record(Game(4, true, 40, 44)));
    EXPECT_TRUE(folder.Read().startsWith(before));
    ASSERT_TRUE(folder.Block());
    EXPECT_TRUE(recorder.Record(Game(5, true, 50, 55))) << "a new failure is told again";
}

// Two copies of the game append 3000 games each to one new file at the
// same time: every line is whole, each copy's games are all there, and
// neither took the other's line for a torn one.
TEST_F(HistoryFileTest, TwoCopiesAppendingAtOnceNeverMixALine)
{
    constexpr int Count = 3000;
    const std::uint32_t firsts[] = {100000, 900000};
    QProcess copies[2];
    for (int i = 0; i < 2; ++i)
        copies[i].start(HISTORY_APPEND_DRIVER, {folder.FilePath(), QString::number(firsts[i]), QString::number(Count)});
    for (QProcess& copy : copies) {
        ASSERT_TRUE(copy.waitForFinished(60000));
        EXPECT_EQ(copy.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(copy.exitCode(), 0) << copy.readAllStandardError().toStdString();
    }

    const stats1::HistoryReading reading = stats1::ReadHistory(folder.FilePath());
    EXPECT_EQ(reading.damaged, 0);
    ASSERT_EQ(reading.games.size(), std::size_t(2 * Count));
    std::set<std::uint32_t> deals;
    for (const FinishedGame& game : reading.games)
        deals.insert(game.deal);
    EXPECT_EQ(deals.size(), std::size_t(2 * Count));
    for (std::uint32_t first : firsts) {
        EXPECT_TRUE(deals.count(first) && deals.count(first + Count - 1)) << first;
    }
    // One header, and nothing else but games: not a blank line between.
    int headers = 0;
    for (const QByteArray& line : folder.Lines())
        headers += line == stats1::HistoryHeader;
    EXPECT_EQ(headers, 1);
    EXPECT_EQ(folder.Lines().size(), 2 * Count + 1);
}

} // namespace
