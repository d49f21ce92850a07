// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of a game as the session takes them, without a window: a won
// game played move by move to its end, the one-level undo with the
// automatic transfers that followed the move, and the commands' flags.
#include "game2/core/cards.h"
#include "game2/core/table.h"
#include "tests/session/session_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tests::SessionTest;

// Every place's card, Columns slot by slot, then Rooms and Piles (-1 for
// an empty place), and the count of cards left.
std::vector<int> Cards(const game2::Table& t)
{
    std::vector<int> cards;
    for (const game2::ColumnRec& column : t.Columns)
        for (int s = 0; s < game2::ColumnSlots; ++s)
            cards.push_back(column.occupied[s] ? column.card[s] : -1);
    for (const game2::PlaceRec& room : t.Rooms)
        cards.push_back(room.occupied ? room.card : -1);
    for (const game2::PlaceRec& pile : t.Piles)
        cards.push_back(pile.occupied ? pile.card : -1);
    cards.push_back(t.CardsLeft);
    return cards;
}

using SessionStepsTest = SessionTest;

} // namespace

// The solver's line played through the session's own move path wins: the
// last King counts one win, in memory and in the file, says so once, shows
// the statistics and leaves an empty table with no game running.
TEST_F(SessionStepsTest, AWonGameIsCountedOnceToldOnceAndClearsTheTable)
{
    Deal(1);
    const std::vector<game2::solver::SolverMove> line = WinningLine();
    ASSERT_FALSE(line.empty());
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        Play(line[i]);
        ASSERT_TRUE(session->Table().GameRunning) << "the game ended before its last move, at " << i;
    }
    EXPECT_TRUE(view.boxes.isEmpty());
    Play(line.back());

    EXPECT_EQ(view.boxes, QStringList({"Congratulations, you won!"}));
    EXPECT_EQ(view.statistics, 1);
    EXPECT_EQ(settings.GamesWon, 1);
    EXPECT_EQ(settings.GamesLost, 0);
    EXPECT_EQ(settings.StreakType, 1);
    EXPECT_EQ(settings.StreakWins, 1);
    EXPECT_EQ(session->SessionWon(), 1);
    EXPECT_FALSE(session->Table().GameRunning);
    EXPECT_FALSE(session->Table().GameDealt);
    EXPECT_EQ(game2::CountEmptyColumns(session->Table()), game2::ColumnCount);
    EXPECT_TRUE(view.status[StatusPanel::Centre].startsWith("Game won at "))
        << view.status[StatusPanel::Centre].toStdString();
    // Every card flew up once.
    EXPECT_EQ(
        view.flights, 52 - [&] {
            int direct = 0;
            for (const game2::solver::SolverMove& move : line)
                direct += move.toKind == game2::solver::PlaceKind::Pile;
            return direct;
        }());
}

// Undo puts back the table from before the move, the automatic transfers
// that followed it included, holds the transfer until the next move and
// cannot be taken twice.
TEST_F(SessionStepsTest, UndoTakesBackTheMoveAndTheTransfersAfterIt)
{
    bool tried = false;
    for (std::uint32_t number = 1; number < 300 && !tried; ++number) {
        Deal(number);
        const std::vector<int> before = Cards(session->Table());
        view.flights = 0;
        if (!MoveAnyColumn() || (Settle(), view.flights == 0)) {
            session->FinishGame();
            ASSERT_TRUE(Settle());
            continue;
        }
        tried = true;
        EXPECT_TRUE(session->Flags().UndoEnabled);
        EXPECT_NE(Cards(session->Table()), before);
        session->Undo();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Cards(session->Table()), before) << "deal " << number;
        EXPECT_TRUE(session->Table().AutoTransferHeld) << "the cards stay down until the next move";
        EXPECT_FALSE(session->Flags().UndoEnabled);
        const int flights = view.flights;
        session->Undo();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Cards(session->Table()), before) << "a second undo changes nothing";
        EXPECT_EQ(view.flights, flights);
    }
    ASSERT_TRUE(tried) << "no deal up to 300 sends a card up after its first Column move";
}

// The commands' flags as the game goes: after the deal nothing to undo,
// after a move the undo, Show Moves turned on draws the next-move panel
// and off again leaves the commands as they were, a game given up leaves
// nothing to finish or take back.
TEST_F(SessionStepsTest, TheCommandsFollowTheGame)
{
    Deal(4242);
    EXPECT_FALSE(session->Flags().UndoEnabled);
    EXPECT_TRUE(session->Flags().FinishEnabled);
    EXPECT_TRUE(session->Flags().CheckActive);
    ASSERT_TRUE(MoveAnyColumn());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(session->Flags().UndoEnabled);

    const GameFlags before = session->Flags();
    session->ToggleShowMoves();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(session->Flags().ShowMoves);
    EXPECT_TRUE(view.panel.texts.contains("Automatic Move Detection")) << view.panel.texts.join("|").toStdString();
    session->ToggleShowMoves();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(session->Flags().ShowMoves);
    EXPECT_EQ(session->Flags().UndoEnabled, before.UndoEnabled);
    EXPECT_EQ(session->Flags().FinishEnabled, before.FinishEnabled);

    // Given up: nothing to finish or check, and an undo brings nothing back.
    session->FinishGame();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(session->Flags().FinishEnabled);
    EXPECT_FALSE(session->Flags().CheckActive);
    session->Undo();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(session->Table().GameRunning);
    EXPECT_EQ(game2::CountEmptyColumns(session->Table()), game2::ColumnCount);
}
