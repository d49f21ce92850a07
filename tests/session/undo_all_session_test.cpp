// SPDX-License-Identifier: GPL-3.0-or-later
// "Undo &All the Way" and "&Redo Move" as the session runs them: a whole
// won game taken back to the deal and played forward to the win, a new
// move clearing what could be redone, steps asked for while cards still go
// up taken in order, and with the option off the one-level undo as it was.
#include "game2/core/table_position.h"
#include "tests/session/session_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using game2::TablePosition;

// A position as undo leaves it: the automatic transfer held.
TablePosition Held(TablePosition position)
{
    position.autoTransferHeld = true;
    return position;
}

class UndoAllTest : public tests::SessionTest {
protected:
    TablePosition Position() const { return game2::PositionOf(session->Table()); }

    void Step(bool forward)
    {
        if (forward)
            session->Redo();
        else
            session->Undo();
        ASSERT_TRUE(Settle());
    }
};

TEST_F(UndoAllTest, AWonGameGoesBackToTheDealAndForwardToTheWin)
{
    settings.UndoAll = true;
    Deal(12345);
    const std::vector<game2::solver::SolverMove> line = WinningLine();
    ASSERT_GT(line.size(), 20u);

    // Every move but the last, each position kept as the move found it.
    std::vector<TablePosition> before;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        before.push_back(Position());
        ASSERT_NO_FATAL_FAILURE(Play(line[i]));
    }
    const TablePosition lastBefore = Position();
    const game2::SettingsFields counted = settings;
    EXPECT_EQ(session->MovesMade(), int(before.size()));
    EXPECT_TRUE(session->Flags().UndoEnabled);
    EXPECT_FALSE(session->Flags().RedoEnabled);

    // Back, one move with its automatic transfers a step, down to the deal.
    for (std::size_t i = before.size(); i-- > 0;) {
        ASSERT_NO_FATAL_FAILURE(Step(false));
        ASSERT_EQ(Position(), Held(before[i])) << "after taking back move " << i + 1;
        EXPECT_TRUE(session->Flags().RedoEnabled);
    }
    EXPECT_FALSE(session->Flags().UndoEnabled) << "nothing before the deal";
    session->Undo();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Position(), Held(before[0]));
    EXPECT_EQ(Position().cardsLeft, 52);
    EXPECT_EQ(session->MovesMade(), 0) << "each move taken back is off the count";

    // Forward again: each move and then its automatic transfers as the first
    // time, up to the table the last move is made on.
    for (std::size_t i = 0; i < before.size(); ++i) {
        ASSERT_NO_FATAL_FAILURE(Step(true));
        ASSERT_EQ(Position(), i + 1 < before.size() ? before[i + 1] : lastBefore) << "after move " << i + 1;
    }
    EXPECT_FALSE(session->Flags().RedoEnabled) << "nothing left to redo";
    EXPECT_EQ(session->MovesMade(), int(before.size())) << "each move played again is on the count";
    EXPECT_TRUE(view.boxes.isEmpty()) << view.boxes.join('|').toStdString();

    // Undoing and redoing counted nothing; the last move wins, once.
    EXPECT_EQ(settings.GamesWon, counted.GamesWon);
    EXPECT_EQ(settings.GamesLost, counted.GamesLost);
    ASSERT_NO_FATAL_FAILURE(Play(line.back()));
    ASSERT_TRUE(tests::SpinUntil([this] { return !session->Playing(); }));
    EXPECT_EQ(view.boxes, QStringList{"Congratulations, you won!"});
    EXPECT_EQ(settings.GamesWon, counted.GamesWon + 1);
    EXPECT_EQ(settings.GamesLost, counted.GamesLost);
    EXPECT_FALSE(session->Flags().RedoEnabled);
}

TEST_F(UndoAllTest, ANewMoveClearsWhatCouldBeRedone)
{
    settings.UndoAll = true;
    Deal(12345);
    const std::vector<game2::solver::SolverMove> line = WinningLine();
    ASSERT_NO_FATAL_FAILURE(Play(line[0]));
    ASSERT_NO_FATAL_FAILURE(Play(line[1]));
    ASSERT_NO_FATAL_FAILURE(Step(false));
    ASSERT_NO_FATAL_FAILURE(Step(false));
    ASSERT_TRUE(session->Flags().RedoEnabled);
    ASSERT_EQ(session->UndoHistory().Undone().size(), 2u);

    ASSERT_NO_FATAL_FAILURE(Play(line[0]));
    EXPECT_FALSE(session->Flags().RedoEnabled);
    EXPECT_TRUE(session->UndoHistory().Undone().empty());
    const TablePosition now = Position();
    session->Redo();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Position(), now) << "redo after a new move does nothing";
    EXPECT_EQ(session->UndoHistory().Done().size(), 1u);
}

TEST_F(UndoAllTest, StepsAskedForWhileCardsGoUpAreTakenInOrder)
{
    settings.UndoAll = true;
    Deal(12345);
    const std::vector<game2::solver::SolverMove> line = WinningLine();
    // The first move of the line after which cards go up by themselves.
    std::size_t i = 0;
    TablePosition before;
    for (;; ++i) {
        ASSERT_LT(i, line.size() - 1);
        before = Position();
        ASSERT_NO_FATAL_FAILURE(Play(line[i]));
        if (Position().cardsLeft < before.cardsLeft - (line[i].toKind == game2::solver::PlaceKind::Pile ? 1 : 0))
            break;
    }
    const TablePosition after = Position();
    ASSERT_NO_FATAL_FAILURE(Step(false));

    // Redo, then undo and redo again at once: the undo waits for the cards
    // the redo sends up, the last redo for the undo.
    session->Redo();
    ASSERT_TRUE(session->MovesPending());
    session->Undo();
    session->Redo();
    EXPECT_NE(Position(), after) << "the cards are still going up";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Position(), after);
    session->Undo();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Position(), Held(before));
}

// With the option off, undo takes back the last move once, as it always
// did, and redo does nothing.
TEST_F(UndoAllTest, WithTheOptionOffUndoIsOneLevelAndRedoIsGreyed)
{
    settings.UndoAll = false;
    Deal(12345);
    const std::vector<game2::solver::SolverMove> line = WinningLine();
    ASSERT_NO_FATAL_FAILURE(Play(line[0]));
    const TablePosition beforeSecond = Position();
    ASSERT_NO_FATAL_FAILURE(Play(line[1]));
    ASSERT_NO_FATAL_FAILURE(Step(false));
    EXPECT_EQ(Position(), Held(beforeSecond));
    EXPECT_FALSE(session->Flags().UndoEnabled);
    ASSERT_NO_FATAL_FAILURE(Step(false));
    EXPECT_EQ(Position(), Held(beforeSecond)) << "a second undo does nothing";
    ASSERT_NO_FATAL_FAILURE(Step(true));
    EXPECT_EQ(Position(), Held(beforeSecond)) << "redo does nothing";
    EXPECT_FALSE(session->Flags().RedoEnabled);

    // Ticked now, the history is there: the first move can be taken back,
    // and the second played again.
    settings.UndoAll = true;
    session->UndoAllChanged();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(session->Flags().RedoEnabled);
    ASSERT_NO_FATAL_FAILURE(Step(false));
    EXPECT_EQ(Position().cardsLeft, 52);
}

} // namespace
