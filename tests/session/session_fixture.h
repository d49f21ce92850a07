// SPDX-License-Identifier: GPL-3.0-or-later
// A game session with a view of the test's own and the settings in a
// folder of the test's own, and the steps a test takes with it.
#pragma once

#include "game2/core/table.h"
#include "game2/session/game_session.h"
#include "game2/session/hint_line.h"
#include "game2/solver/solver.h"
#include "tests/session/fake_view.h"
#include "tests/settings/settings_test_env.h"
#include "tests/support/window_helpers.h"

#include <QTimer>

#include <chrono>
#include <memory>
#include <vector>

namespace tests {

class SessionTest : public game2::test::SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        playClock.setInterval(1000);
        panelRefresh.setInterval(2000);
        lockTimeout.setInterval(100);
        session = std::make_unique<GameSession>(view, view, settings, layout,
                                                GameSession::Timers{playClock, panelRefresh, lockTimeout});
        session->Reset();
    }

    // Runs the event loop until the game waits for the player.
    bool Settle()
    {
        return tests::SpinUntil([this] { return !session->PassPending(); }, 10000);
    }

    // Deals `number` and lets its first pass run.
    void Deal(std::uint32_t number)
    {
        session->DealNumber(number);
        ASSERT_TRUE(Settle());
    }

    // The first move from Column to Column the table allows, made; false
    // when there is none.
    bool MoveAnyColumn()
    {
        for (int from = 0; from < game2::ColumnCount; ++from)
            for (int to = 0; to < game2::ColumnCount; ++to) {
                if (from == to)
                    continue;
                const int before = game2::LastSlot(session->Table(), to);
                session->PickUp(game2::ColumnPlace(from));
                session->Drop(game2::ColumnPlace(to));
                if (session->Table().SelectState != game2::Selection::None)
                    session->PutBack();
                if (game2::LastSlot(session->Table(), to) != before)
                    return true;
            }
        return false;
    }

    // The solver's line for the table as it lies, searched within a budget
    // of positions so that the answer is the same on any machine.
    std::vector<game2::solver::SolverMove> WinningLine()
    {
        game2::solver::SolveLimits limits;
        limits.time = std::chrono::minutes(1);
        limits.positions = 2'000'000;
        const game2::solver::SolveResult result = game2::solver::Solve(session->Table(), limits);
        EXPECT_EQ(result.verdict, game2::solver::Verdict::Won);
        return result.line;
    }

    // One of the solver's moves, made as the player makes it: picked up,
    // dropped, "Move more than one card ?" answered as the move says.
    void Play(const game2::solver::SolverMove& move)
    {
        view.answer = move.toEmptyColumn && move.cards > 1;
        session->PickUp(game2::HintPlace(move.fromKind, move.from));
        session->Drop(game2::HintTarget(session->Table(), move));
        ASSERT_EQ(session->Table().SelectState, game2::Selection::None) << "the move was refused";
        ASSERT_TRUE(Settle());
        view.answer = true;
    }

    FakeView view;
    game2::SettingsFields settings;
    game2::CardLayout layout;
    QTimer playClock;
    QTimer panelRefresh;
    QTimer lockTimeout;
    std::unique_ptr<GameSession> session;
};

} // namespace tests
