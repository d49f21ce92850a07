// SPDX-License-Identifier: GPL-3.0-or-later
// A kept game survives the program being killed while it keeps it. The
// driver (kept_game_crash_driver.cpp) writes two games in turn with the
// program's own write until it is killed with SIGKILL after a random
// delay. After every kill the kept game's name holds one of the two games
// whole, read back and checked as a start takes it up; never half a file.
// What else a killed write leaves beside it is counted, and a start takes
// up the game all the same.
#include "tests/session/kept_game_crash_games.h"

#include "game2/session/kept_game_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

namespace {

TEST(KeptGameCrashTest, AKillWhileKeepingLeavesAWholeGame)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Zuvuvoz2.0.kept-game");
    const std::string texts[2] = {game2::KeptGameText(tests::CrashGame(1, 3000)),
                                  game2::KeptGameText(tests::CrashGame(2, 3000))};
    ASSERT_GT(texts[0].size(), 500'000u) << "a write long enough to be cut";
    std::mt19937 random(27);
    int seen[2] = {0, 0};
    int leftOver = 0;
    for (int kill = 0; kill < 20; ++kill) {
        QProcess driver;
        driver.start(KEPT_GAME_CRASH_DRIVER, {path});
        ASSERT_TRUE(driver.waitForStarted());
        ASSERT_TRUE(driver.waitForReadyRead(20000)) << "the driver wrote nothing";
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
        driver.kill();
        ASSERT_TRUE(driver.waitForFinished());

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "kill " << kill;
        const QByteArray bytes = file.readAll();
        const std::string text(bytes.constData(), std::size_t(bytes.size()));
        ASSERT_TRUE(text == texts[0] || text == texts[1])
            << "kill " << kill << ": the file holds " << bytes.size() << " bytes of neither game";
        ++seen[text == texts[0] ? 0 : 1];
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            if (name != "Zuvuvoz2.0.kept-game")
                ++leftOver;
    }
    EXPECT_GT(seen[0] + seen[1], 0);
    std::printf("20 kills: game 1 found %d times, game 2 %d times; %d files left beside it\n", seen[0], seen[1],
                leftOver);

    // A start takes the last one up, whatever a killed write left beside it.
    const game2::CardLayout layout;
    const KeptGameTaken taken = TakeKeptGameFile(path, layout);
    ASSERT_TRUE(taken.game) << taken.message.toStdString();
    EXPECT_TRUE(taken.message.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

// A half-written copy beside the file, as a write cut before its rename may
// leave under another name, is not the game: the whole one is taken up.
TEST(KeptGameCrashTest, AHalfCopyBesideTheFileIsNotTakenUp)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Zuvuvoz2.0.kept-game");
    const game2::KeptGame game = tests::CrashGame(1, 50);
    ASSERT_FALSE(WriteKeptGameFile(path, game));
    const std::string text = game2::KeptGameText(tests::CrashGame(2, 50));
    QFile half(path + ".Ab12Cd");
    ASSERT_TRUE(half.open(QIODevice::WriteOnly));
    half.write(text.data(), qint64(text.size() / 2));
    half.close();

    const KeptGameTaken taken = TakeKeptGameFile(path, game2::CardLayout{});
    ASSERT_TRUE(taken.game) << taken.message.toStdString();
    EXPECT_EQ(game2::KeptGameText(*taken.game), game2::KeptGameText(game));
    EXPECT_TRUE(QFile::exists(path + ".Ab12Cd")) << "what is not the kept game is left alone";
}

} // namespace
