// SPDX-License-Identifier: GPL-3.0-or-later
// The session's part in the history of finished games, without a window:
// the player's moves counted (an undo takes its move off, the automatic
// transfers are not moves), each recorded game a line with its deal,
// result, playing time and moves, "&Play Again" for a deal during a game
// and without one, and a history that cannot be written told once.
#include "Stats1/history_file.h"
#include "platform/clock.h"
#include "tests/session/session_fixture.h"
#include "tests/support/history_folder.h"

namespace {

using stats1::FinishedGame;

constexpr double Second = 1.0 / (24 * 60 * 60);

class HistorySessionTest : public tests::SessionTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        SessionTest::SetUp();
        platform::SetCalendarSecondsOverride(1765500000);
        platform::SetTimeOfDayOverride(0.5);
    }

    void TearDown() override
    {
        platform::SetCalendarSecondsOverride(std::nullopt);
        platform::SetTimeOfDayOverride(std::nullopt);
        SessionTest::TearDown();
    }

    // Gives the game up with "&Finish game" (answered Yes) at `endTime`.
    void GiveUp(double endTime)
    {
        platform::SetTimeOfDayOverride(endTime);
        view.answer = true;
        session->FinishGame();
        ASSERT_TRUE(tests::SpinUntil([this] { return !session->Playing(); }));
    }

    std::vector<FinishedGame> Games() const { return stats1::ReadHistory(folder.FilePath()).games; }

    static FinishedGame Finished(std::uint32_t deal, bool won, int seconds, int moves)
    {
        return {QDateTime::fromSecsSinceEpoch(1765500000), deal, won, seconds, moves};
    }

    tests::HistoryFolder folder;
};

} // namespace

// Moves by the player count, their automatic transfers do not, an undo
// takes its move off; the game given up is a "lost" line with the count.
TEST_F(HistorySessionTest, TheMovesMadeGoIntoTheGamesLine)
{
    // A deal whose first Column move sends cards up by themselves.
    std::uint32_t number = 1;
    for (; number < 300; ++number) {
        Deal(number);
        ASSERT_EQ(session->MovesMade(), 0) << "a new deal starts at no move";
        const int flights = view.flights;
        if (MoveAnyColumn()) {
            ASSERT_TRUE(Settle());
            if (view.flights > flights)
                break;
        }
        GiveUp(0.5);
    }
    ASSERT_LT(number, 300u) << "no deal sends a card up after its first move";
    EXPECT_EQ(session->MovesMade(), 1) << "the cards that went up are not moves";

    session->Undo();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(session->MovesMade(), 0) << "the move taken back no longer counts";
    session->Undo();
    EXPECT_EQ(session->MovesMade(), 0) << "nothing more to take back";
    ASSERT_TRUE(MoveAnyColumn());
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(MoveAnyColumn());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(session->MovesMade(), 2);

    // Given up 1 minute 5 seconds after the game started.
    GiveUp(0.5 + 65 * Second);
    const std::vector<FinishedGame> games = Games();
    ASSERT_FALSE(games.empty());
    EXPECT_EQ(games.back(), Finished(number, false, 65, 2));
    EXPECT_EQ(int(games.size()), int(number)) << "one line for each game given up on the way";
}

// A win (the table laid one move from it) and a loss by "&Replay Deal":
// each a line, in the order they ended.
TEST_F(HistorySessionTest, AWinAndAReplayedGameAreALineEach)
{
    Deal(31);
    platform::SetTimeOfDayOverride(0.5 + (2 * 3600 + 3 * 60 + 4) * Second);
    session->RecordWin();
    EXPECT_EQ(Games(), std::vector<FinishedGame>{Finished(31, true, 2 * 3600 + 3 * 60 + 4, 0)});

    platform::SetTimeOfDayOverride(0.5);
    Deal(32);
    ASSERT_TRUE(MoveAnyColumn());
    ASSERT_TRUE(Settle());
    platform::SetTimeOfDayOverride(0.5 + 9 * Second);
    view.answer = true;
    session->ReplayDeal();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Games(), (std::vector<FinishedGame>{Finished(31, true, 7384, 0), Finished(32, false, 9, 1)}));
    EXPECT_EQ(session->MovesMade(), 0) << "the deal played again starts anew";
    EXPECT_EQ(folder.Lines().first(), stats1::HistoryHeader);
}

TEST_F(HistorySessionTest, PlayAgainDealsTheNumberAskingFirstDuringAGame)
{
    // No game: dealt at once, nothing asked.
    session->PlayDealAgain(4242);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(view.questions.isEmpty());
    EXPECT_EQ(session->LastDeal(), 4242u);
    EXPECT_EQ(view.dealShown, 4242u);
    EXPECT_TRUE(session->Table().GameRunning);

    // During a game: No keeps it as it is.
    ASSERT_TRUE(MoveAnyColumn());
    ASSERT_TRUE(Settle());
    view.answer = false;
    session->PlayDealAgain(77);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(view.questions, QStringList{"End the current game ?"});
    EXPECT_EQ(session->LastDeal(), 4242u);
    EXPECT_EQ(session->MovesMade(), 1);
    EXPECT_TRUE(Games().empty());

    // Yes: the game counts as lost, and the number asked for is dealt.
    const int lost = settings.GamesLost;
    view.answer = true;
    session->PlayDealAgain(77);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(view.questions.size(), 2);
    EXPECT_EQ(settings.GamesLost, lost + 1);
    EXPECT_EQ(Games(), std::vector<FinishedGame>{Finished(4242, false, 0, 1)});
    EXPECT_EQ(session->LastDeal(), 77u);
    EXPECT_EQ(view.dealShown, 77u);
    EXPECT_TRUE(session->Table().GameRunning);
    EXPECT_EQ(session->MovesMade(), 0);
}

// The history cannot be written: the first game's end tells it through
// the view, the next one goes on without a word; the counters are
// recorded all the same.
TEST_F(HistorySessionTest, AHistoryThatCannotBeWrittenIsToldOnce)
{
    ASSERT_TRUE(folder.Block());
    const int lost = settings.GamesLost;
    for (int game = 0; game < 2; ++game) {
        Deal(500 + game);
        GiveUp(0.5);
    }
    ASSERT_EQ(view.boxes.size(), 1);
    EXPECT_TRUE(view.boxes[0].startsWith("Failed to add the game to the history file '" + folder.FilePath() + "': "))
        << view.boxes[0].toStdString();
    EXPECT_EQ(settings.GamesLost, lost + 2);

    ASSERT_TRUE(folder.Unblock());
    Deal(502);
    GiveUp(0.5);
    EXPECT_EQ(view.boxes.size(), 1);
    EXPECT_EQ(Games(), std::vector<FinishedGame>{Finished(502, false, 0, 0)});
}
