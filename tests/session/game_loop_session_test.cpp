// SPDX-License-Identifier: GPL-3.0-or-later
// The game loop as the session runs it, without a window: its passes come
// from the event loop, one after another while cards go up, none while
// the table stands still or a box is open; a game given up or won ends it.
#include "game2/core/table.h"
#include "settings/settings_ops.h"
#include "settings/settings_store.h"
#include "tests/session/session_fixture.h"

#include <QCoreApplication>
#include <QTest>

using tests::SessionTest;

TEST_F(SessionTest, TheDealReturnsAndItsFirstPassRunsFromTheEventLoop)
{
    session->DealNumber(4242);
    EXPECT_TRUE(session->Playing());
    EXPECT_TRUE(session->PassPending()) << "the pass is due, not run inside the command";
    EXPECT_EQ(view.commandStates, 0);
    EXPECT_EQ(view.dealShown, 4242u);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(view.commandStates, 1);
    EXPECT_EQ(view.status[StatusPanel::Left], " Number of Cards left:  52");
    EXPECT_TRUE(view.status[StatusPanel::Centre].startsWith("Game started at "));
    EXPECT_EQ(view.settled, 1);

    // Nothing changes, nothing runs: the loop waits without passes.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(view.commandStates, 1);
    EXPECT_FALSE(session->PassPending());
}

TEST_F(SessionTest, CardsGoUpAfterTheMoveWhileNoBoxHoldsThem)
{
    // Deals until the first Column move sends a card up.
    std::uint32_t number = 1;
    bool found = false;
    for (; number < 200 && !found; ++number) {
        Deal(number);
        view.modal = true; // the game stands still while the test looks
        if (MoveAnyColumn()) {
            EXPECT_TRUE(session->MovesPending()) << "the move's transfers are due";
            QTest::qWait(120); // the held passes look again meanwhile
            EXPECT_EQ(view.flights, 0) << "no card goes up while a box is open";
            view.modal = false;
            ASSERT_TRUE(Settle());
            found = view.flights > 0;
        } else {
            view.modal = false;
        }
        if (!found) {
            session->FinishGame();
            ASSERT_TRUE(Settle());
            view.flights = 0;
        }
    }
    ASSERT_TRUE(found) << "no deal up to 200 sends a card up on its first Column move";
    // Each card that went up flew, and the count followed.
    EXPECT_EQ(view.flights, 52 - session->Table().CardsLeft);
    EXPECT_EQ(view.status[StatusPanel::Left], QString(" Number of Cards left:  %1").arg(session->Table().CardsLeft));
    EXPECT_FALSE(session->MovesPending());
    EXPECT_TRUE(session->Playing());
}

TEST_F(SessionTest, GivingUpEndsTheLoopAndCountsOneLoss)
{
    Deal(99);
    const int lost = settings.GamesLost;
    view.answer = false;
    session->FinishGame();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(session->Playing()) << "No keeps the game";
    view.answer = true;
    session->FinishGame();
    EXPECT_EQ(view.questions, QStringList({"End the current game ?", "End the current game ?"}));
    ASSERT_TRUE(tests::SpinUntil([this] { return !session->Playing(); }));
    EXPECT_FALSE(session->Table().GameRunning);
    EXPECT_EQ(settings.GamesLost, lost + 1);
    EXPECT_EQ(session->SessionLost(), 1);
    EXPECT_TRUE(view.boxes.isEmpty()) << "a game given up shows no box";
    EXPECT_EQ(view.statistics, 0);
    session->ClearSessionCounts();
    EXPECT_EQ(session->SessionLost(), 0);
}

// A result is counted on the counters as the settings file holds them
// now (another copy may have recorded games meanwhile); a result that
// cannot be written is told in the store's words through the view, and
// counted all the same, here and by the next recording.
TEST_F(SessionTest, ResultsCountOnTheFileAndAFailedWriteIsTold)
{
    game2::LoadSettings(settings);
    game2::SettingsFields other;
    game2::LoadSettings(other);
    other.GamesWon = 5;
    other.GamesLost = 3;
    game2::SaveResults(other); // the other copy's games

    Deal(7);
    session->FinishGame();
    ASSERT_TRUE(tests::SpinUntil([this] { return !session->Playing(); }));
    EXPECT_EQ(settings.GamesWon, 5);
    EXPECT_EQ(settings.GamesLost, 4);

    const int wait = game2::SettingsLock::LongestWait();
    game2::SettingsLock::SetLongestWait(0);
    {
        const game2::SettingsLock stuck(game2::SettingsKeyPath);
        ASSERT_TRUE(stuck.Locked());
        session->RecordWin();
    }
    game2::SettingsLock::SetLongestWait(wait);
    ASSERT_GE(view.boxes.size(), 1);
    EXPECT_EQ(view.boxes[0], "Failed to set data for 'Games Won'");
    EXPECT_EQ(settings.GamesWon, 6) << "counted in memory all the same";
    EXPECT_EQ(session->SessionWon(), 1);
    game2::SettingsFields stored;
    game2::LoadSettings(stored);
    EXPECT_EQ(stored.GamesWon, 5);

    view.boxes.clear();
    session->RecordWin();
    game2::LoadSettings(stored);
    EXPECT_EQ(stored.GamesWon, 7) << "the next recording writes the one that failed too";
    EXPECT_EQ(stored.GamesLost, 4);
    EXPECT_EQ(view.boxes, QStringList({"Congratulations, you won!"}));
}
