// SPDX-License-Identifier: GPL-3.0-or-later
// A game session on a view that draws nothing (FakeView), its timers and
// settings of its own, in a fresh settings folder.
#pragma once

#include "game2/core/rules.h"
#include "game2/core/table.h"
#include "game2/session/game_session.h"
#include "game2/solver/solver.h"
#include "tests/session/fake_view.h"
#include "tests/settings/settings_test_env.h"
#include "tests/support/window_helpers.h"

#include <QTimer>

#include <chrono>
#include <memory>
#include <vector>

class SessionTest : public game2::test::SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        playClock.setInterval(1000);
        panelRefresh.setInterval(2000);
        lockTimeout.setInterval(100);
        session = std::make_unique<GameSession>(
            view, view, settings, layout, GameSession::Timers{playClock, panelRefresh, lockTimeout},
            InfoPanel::Host{[](const QImage&, QPoint) {}, [](const QImage&, QPoint) {}});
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

    // The solver's winning line for the table dealt.
    std::vector<game2::solver::SolverMove> WinningLine()
    {
        game2::solver::SolveLimits limits;
        limits.positions = 2'000'000;
        limits.time = std::chrono::milliseconds(60'000);
        const game2::solver::SolveResult result = game2::solver::Solve(session->Table(), limits);
        EXPECT_EQ(result.verdict, game2::solver::Verdict::Won);
        return result.line;
    }

    // A solver's move made as the player makes it, with the answer to "Move
    // more than one card ?" it names; then the game's own moves.
    void Play(const game2::solver::SolverMove& move)
    {
        using Kind = game2::solver::PlaceKind;
        const game2::Place from =
            move.fromKind == Kind::Room ? game2::RoomPlace(move.from) : game2::ColumnPlace(move.from);
        session->PickUp(from);
        ASSERT_NE(session->Table().SelectState, game2::Selection::None) << game2::solver::FormatMove(move);
        game2::Place to = game2::ColumnPlace(move.to);
        if (move.toKind == Kind::Room)
            to = game2::RoomPlace(move.to);
        else if (move.toKind == Kind::Pile)
            to = game2::PilePlace(game2::PileTaking(session->Table(), session->Table().SelectedCard));
        view.answer = move.cards > 1;
        session->Drop(to);
        ASSERT_EQ(session->Table().SelectState, game2::Selection::None) << game2::solver::FormatMove(move);
        ASSERT_TRUE(Settle());
    }

    FakeView view;
    game2::SettingsFields settings;
    game2::CardLayout layout;
    QTimer playClock;
    QTimer panelRefresh;
    QTimer lockTimeout;
    std::unique_ptr<GameSession> session;
};
