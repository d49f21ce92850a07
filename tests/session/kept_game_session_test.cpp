// SPDX-License-Identifier: GPL-3.0-or-later
// "&Keep Game on Exit" as the session runs it: the game kept when the
// window closes, with nothing asked and nothing counted, and taken up by
// the next start where it was left (table, deal number, playing time,
// history); a damaged or foreign file refused with a message and put
// aside, never deleted; with the option off, the question as before.
#include "game2/core/kept_game.h"
#include "game2/core/table_position.h"
#include "game2/session/kept_game_file.h"
#include "platform/clock.h"
#include "tests/session/session_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// Tests "&Keep Game on Exit" on a session without a window. PlaySome leaves deal 12345 with a
// history and something to redo; ConfirmQuit and StopForExit keep it; a Start then builds a second
// session on the same settings, whose ResumeKeptGame reads the file, checks it and removes it.
// Damaged or foreign bytes are written with WriteAll, and each must come back as one message, an
// empty table and the same bytes under ".damaged". The clock override takes the time of day as a
// fraction of a day, so Second turns seconds into that unit: 0.5 + 83 * Second is noon plus 83 s.
constexpr double Second = 1.0 / (24 * 60 * 60);

// SetUp turns on both UndoAll and KeepGame, so each test starts with the option on and the full
// history kept; the tests that need the other path turn one of them off before playing.
class KeptGameTest : public tests::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // The clock is pinned at noon, so the playing times the tests read are exact differences
        // between the overrides they set.
        platform::SetTimeOfDayOverride(0.5);
        settings.UndoAll = true;
        settings.KeepGame = true;
    }
    void TearDown() override
    {
        // Clears the override so the tests that follow read the real clock again.
        platform::SetTimeOfDayOverride(std::nullopt);
        SessionTest::TearDown();
    }

    // A few moves of deal 12345, the last taken back: a table, a history
    // and something to redo.
    void PlaySome()
    {
        Deal(12345);
        // The first three moves of the solver's line are played, so the line must hold at least
        // three moves.
        const std::vector<game2::solver::SolverMove> line = WinningLine();
        for (std::size_t i = 0; i < 3; ++i)
            ASSERT_NO_FATAL_FAILURE(Play(line[i]));
        // After three moves Done holds three steps; the Undo then moves one of them to Undone, so
        // the kept game has both a history and a redo.
        ASSERT_EQ(session->UndoHistory().Done().size(), 3u);
        session->Undo();
        ASSERT_TRUE(Settle());
    }

    // A second start of the program: a session of its own on the same
    // settings folder.
    struct Start {
        // The start has a view of its own, so its boxes and questions are not mixed with the first
        // session's. It shares the fixture's settings and layout.
        FakeView view;
        QTimer playClock, panelRefresh, lockTimeout;
        // The session must stay the last member: members are built in the order they are declared,
        // and the session takes references to the view and the timers above it.
        std::unique_ptr<GameSession> session;
        Start(game2::SettingsFields& settings, const game2::CardLayout& layout)
            : session(std::make_unique<GameSession>(view, view, settings, layout,
                                                    GameSession::Timers{playClock, panelRefresh, lockTimeout}))
        {
            session->Reset();
        }
    };

    // An unreadable file reads as empty bytes, so a comparison with the expected bytes fails
    // instead of stopping the test.
    static QByteArray ReadAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void WriteAll(const QString& path, const QByteArray& bytes)
    {
        // The parent folder is made first, so the write does not depend on an earlier save having
        // made it.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // A kept game of deal 12345 with a short history, and its text.
    game2::KeptGame Kept()
    {
        PlaySome();
        // The game is taken before StopForExit. value_or gives an empty game, so a failed check
        // goes on instead of throwing.
        const std::optional<game2::KeptGame> game = session->GameToKeep();
        EXPECT_TRUE(game.has_value());
        session->StopForExit();
        return game.value_or(game2::KeptGame{});
    }
    static QByteArray Text(const game2::KeptGame& game) { return QByteArray::fromStdString(game2::KeptGameText(game)); }
};

TEST_F(KeptGameTest, TheGameKeptOnExitComesBackWhereItWasLeft)
{
    ASSERT_NO_FATAL_FAILURE(PlaySome());
    const game2::TablePosition table = game2::PositionOf(session->Table());
    const game2::MoveHistory history = session->UndoHistory();
    // Three moves, one taken back, leave 2, because an undo takes its move off the count.
    const int moves = session->MovesMade();
    ASSERT_EQ(moves, 2) << "three moves, one taken back";
    const game2::SettingsFields counted = settings;
    // The clock now stands 83 s after the deal, so 83 s is the playing time that gets kept.
    platform::SetTimeOfDayOverride(0.5 + 83 * Second);

    // Leaving asks nothing and counts nothing.
    ASSERT_TRUE(session->ConfirmQuit());
    session->StopForExit();
    EXPECT_TRUE(view.questions.isEmpty());
    EXPECT_TRUE(view.boxes.isEmpty());
    EXPECT_EQ(settings.GamesLost, counted.GamesLost);
    EXPECT_EQ(settings.GamesWon, counted.GamesWon);
    // The kept file lies in the settings folder, and only by this name does the next start find
    // it.
    const QString path = KeptGameFilePath();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(path.endsWith("/Projects/Zuvuvoz2.0.kept-game")) << path.toStdString();

    // The next start, ten minutes later by the clock.
    platform::SetTimeOfDayOverride(0.5 + 683 * Second);
    Start next(settings, layout);
    next.session->ResumeKeptGame(path);
    // Taking the game up runs through the event loop, so the test waits until no pass is pending
    // before it looks at the table.
    ASSERT_TRUE(tests::SpinUntil([&] { return !next.session->PassPending(); }));
    EXPECT_TRUE(next.view.boxes.isEmpty()) << next.view.boxes.join('|').toStdString();
    EXPECT_TRUE(next.session->Table().GameRunning);
    EXPECT_EQ(game2::PositionOf(next.session->Table()), table);
    EXPECT_EQ(next.view.dealShown, 12345u);
    EXPECT_EQ(next.session->LastDeal(), 12345u);
    EXPECT_EQ(next.session->MovesMade(), moves);
    EXPECT_EQ(next.session->UndoHistory().Done(), history.Done());
    EXPECT_EQ(next.session->UndoHistory().Undone(), history.Undone());
    EXPECT_TRUE(next.session->Flags().UndoEnabled);
    EXPECT_TRUE(next.session->Flags().RedoEnabled);
    // The playing time goes on from 1 min 23 s, not from the time between.
    platform::SetTimeOfDayOverride(0.5 + 693 * Second);
    // 693 − 683 gives 10 s played since the start, and 83 + 10 = 93; the 600 s between exit and
    // start are not counted.
    EXPECT_NEAR(next.session->GameToKeep()->playingSeconds, 93.0, 0.01);
    // Taken up once: the file is gone.
    EXPECT_FALSE(QFile::exists(path));

    // The game goes on: redo plays the move taken back.
    next.session->Redo();
    // The redo also runs as a pass, so the test waits for it before counting the steps.
    ASSERT_TRUE(tests::SpinUntil([&] { return !next.session->PassPending(); }));
    EXPECT_EQ(next.session->UndoHistory().Done().size(), history.Done().size() + 1);
    next.session->StopForExit();
}

TEST_F(KeptGameTest, WithoutUndoAllTheWayOnlyTheTableIsKept)
{
    // Turned off before the moves, so the history is never recorded and only the table can be
    // kept.
    settings.UndoAll = false;
    ASSERT_NO_FATAL_FAILURE(PlaySome());
    const std::optional<game2::KeptGame> game = session->GameToKeep();
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->undo.empty());
    EXPECT_TRUE(game->redo.empty());
    session->StopForExit();
}

TEST_F(KeptGameTest, WithTheOptionOffLeavingAsksAndCountsTheLoss)
{
    settings.KeepGame = false;
    ASSERT_NO_FATAL_FAILURE(PlaySome());
    const int lost = settings.GamesLost;
    // Yes to "Quit game and exit ?" lets ConfirmQuit return true, and the game then counts as
    // lost.
    view.answer = true;
    ASSERT_TRUE(session->ConfirmQuit());
    EXPECT_EQ(view.questions, QStringList{"Quit game and exit ?"});
    EXPECT_EQ(settings.GamesLost, lost + 1);
    EXPECT_FALSE(QFile::exists(KeptGameFilePath()));
}

TEST_F(KeptGameTest, AGameThatCannotBeKeptIsToldAndTheQuestionComes)
{
    ASSERT_NO_FATAL_FAILURE(PlaySome());
    // A folder in the file's place: the write cannot take the name.
    ASSERT_TRUE(QDir().mkpath(KeptGameFilePath()));
    // No to the question keeps the session running, so ConfirmQuit returns false and the table
    // stays in play.
    view.answer = false;
    EXPECT_FALSE(session->ConfirmQuit());
    ASSERT_EQ(view.boxes.size(), 1);
    EXPECT_TRUE(view.boxes[0].startsWith("The game could not be kept for the next start: "))
        << view.boxes[0].toStdString();
    EXPECT_EQ(view.questions, QStringList{"Quit game and exit ?"});
    EXPECT_TRUE(session->Table().GameRunning) << "No keeps the game";
    session->StopForExit();
}

// Each damaged or foreign file: refused with a message that says why and
// where the file went; the program starts with an empty table; the file's
// bytes are kept.
TEST_F(KeptGameTest, ADamagedOrForeignFileIsRefusedAndPutAside)
{
    const game2::KeptGame kept = Kept();
    const QByteArray good = Text(kept);
    // The lambda replaces only the first match of `from` in the good text. A match that is not
    // found fails its EXPECT with the string as the message.
    const auto replaced = [&](const char* from, const char* to) {
        QByteArray text = good;
        const qsizetype at = text.indexOf(from);
        EXPECT_GE(at, 0) << from;
        return text.replace(at, qsizetype(std::strlen(from)), to);
    };
    // A change is made on the game itself and then turned back into text, so the text stays well
    // formed and only the check of its content can refuse it.
    const auto changed = [&](const std::function<void(game2::KeptGame&)>& change) {
        game2::KeptGame game = kept;
        change(game);
        return Text(game);
    };
    // 7 is the length of "\nTable=", so tableAt points at the first character of the table's
    // value; cutting the text 40 characters later leaves the table unfinished.
    const qsizetype tableAt = good.indexOf("\nTable=") + 7;
    QByteArray badMove = good;
    // "\nUndo1=" is 7 characters long too, and the first 7 characters of the first step's value
    // are replaced by a move of the same length.
    badMove.replace(badMove.indexOf("\nUndo1=") + 7, 7, "R1-R2/1"); // no card in Room 1 at the deal

    // `what` names the case in the trace, `bytes` is the whole file, and `reason` is a piece that
    // the message must contain.
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"settings text", "[General]\nUndoAll=1\n", "it is not a game kept by this program"},
        {"an empty file", "", "it is not a game kept by this program"},
        {"binary garbage",
         QByteArray("\x7f"
                    "ELF\x02\x01\x01\0\0\0",
                    10),
         "it is not a game kept by this program"},
        {"cut in its table", good.left(tableAt + 40), "'Table' does not have the seven parts of a table"},
        {"cut before its history", good.left(good.indexOf("\nUndo2=")), "'Undo2' is missing"},
        {"a newer format", replaced("Format=1", "Format=2"), "kept by a newer version of the game (format 2)"},
        {"a line without a name", good + "no value here\n", "is not a named value"},
        {"a field twice", good + "Deal=7\n", "'Deal' is there twice"},
        {"a deal that is no number", replaced("Deal=12345", "Deal=12x45"), "'Deal' is not a number"},
        {"a card twice", changed([](game2::KeptGame& g) { g.table.columns[2][1] = g.table.columns[2][0]; }),
         "its table is not one the game can come to: the "},
        {"a count of cards left that is wrong", changed([](game2::KeptGame& g) { ++g.table.cardsLeft; }),
         "the cards left are"},
        {"an Ace in a Room", changed([](game2::KeptGame& g) {
             std::swap(g.table.rooms[3], g.table.columns[7][0]);
             g.table.rooms[3] = 0; // the Ace of Hearts, wherever it was, is now in Room 4 too
         }),
         "is not one the game can come to"},
        {"a move the rules refuse", badMove, "a move of its history ('Undo') is not one the game can make"},
        {"a count of moves below zero", replaced("MovesMade=2", "MovesMade=-2"), "'MovesMade' is below 0"},
        {"a playing time below zero", changed([](game2::KeptGame& g) { g.playingSeconds = -5; }),
         "'PlayingTime' is not a playing time"},
        {"too many moves", replaced("UndoSteps=", "UndoSteps=9999999"), "is more than 10000 moves"},
    };
    const QString path = KeptGameFilePath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Any ".damaged" left by the case before is removed, so each rename takes the plain name
        // and not ".damaged-2".
        QFile::remove(path + ".damaged");
        WriteAll(path, c.bytes);
        // A fresh start for each case, so its view holds only this case's message.
        Start next(settings, layout);
        next.session->ResumeKeptGame(path);
        ASSERT_EQ(next.view.boxes.size(), 1);
        const std::string box = next.view.boxes[0].toStdString();
        EXPECT_NE(box.find("The kept game '" + path.toStdString() + "' could not be taken up: "), std::string::npos)
            << box;
        EXPECT_NE(box.find(c.reason), std::string::npos) << box;
        EXPECT_NE(box.find("It was renamed to '" + path.toStdString() + ".damaged'."), std::string::npos) << box;
        EXPECT_NE(box.find("The game starts with an empty table."), std::string::npos) << box;
        EXPECT_FALSE(next.session->Table().GameRunning);
        EXPECT_FALSE(next.session->Playing());
        EXPECT_FALSE(QFile::exists(path));
        // The bytes are compared whole, so a rename that changed or cut the file would fail here.
        EXPECT_EQ(ReadAll(path + ".damaged"), c.bytes) << "the file is kept as it was";
    }
}

TEST_F(KeptGameTest, AnEarlierDamagedFileIsNotOverwritten)
{
    const QString path = KeptGameFilePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    // With ".damaged" taken, the refused file has to go to the next free name, ".damaged-2", and
    // the earlier file stays as it is.
    WriteAll(path + ".damaged", "first");
    WriteAll(path, "second");
    Start next(settings, layout);
    next.session->ResumeKeptGame(path);
    ASSERT_EQ(next.view.boxes.size(), 1);
    EXPECT_TRUE(next.view.boxes[0].contains("renamed to '" + path + ".damaged-2'")) << next.view.boxes[0].toStdString();
    EXPECT_EQ(ReadAll(path + ".damaged"), "first");
    EXPECT_EQ(ReadAll(path + ".damaged-2"), "second");
}

TEST_F(KeptGameTest, WhatIsNoFileIsLeftWhereItIsAndSaidSo)
{
    const QString path = KeptGameFilePath();
    // A folder stands in the file's place: it is refused, not renamed, and is still a folder
    // afterwards.
    ASSERT_TRUE(QDir().mkpath(path));
    Start next(settings, layout);
    next.session->ResumeKeptGame(path);
    ASSERT_EQ(next.view.boxes.size(), 1);
    EXPECT_TRUE(next.view.boxes[0].contains("it is not a file")) << next.view.boxes[0].toStdString();
    EXPECT_TRUE(next.view.boxes[0].contains("It was left where it is")) << next.view.boxes[0].toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_FALSE(next.session->Table().GameRunning);
}

TEST_F(KeptGameTest, AFileTooLargeIsNotRead)
{
    const QString path = KeptGameFilePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The resize makes the file one byte larger than LargestKeptGameFile without writing its
        // content. The file is refused by its size and still put aside as ".damaged".
        ASSERT_TRUE(file.resize(LargestKeptGameFile + 1));
    }
    Start next(settings, layout);
    next.session->ResumeKeptGame(path);
    ASSERT_EQ(next.view.boxes.size(), 1);
    EXPECT_TRUE(next.view.boxes[0].contains("too large")) << next.view.boxes[0].toStdString();
    EXPECT_TRUE(QFile::exists(path + ".damaged"));
}

TEST_F(KeptGameTest, NoFileIsNoGameAndNoMessage)
{
    // With no file at the path, the start shows no message and its table stays empty.
    Start next(settings, layout);
    next.session->ResumeKeptGame(KeptGameFilePath());
    EXPECT_TRUE(next.view.boxes.isEmpty());
    EXPECT_FALSE(next.session->Table().GameRunning);
}

} // namespace
