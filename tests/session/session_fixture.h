// SPDX-License-Identifier: GPL-3.0-or-later
// The game session over a FakeView, with the main window's three timers
// and a settings file of the test's own: deals, the event loop run until
// the game waits for the player, and a Column move.
#pragma once

#include "game2/core/table.h"
#include "game2/session/game_session.h"
#include "tests/session/fake_view.h"
#include "tests/settings/settings_test_env.h"
#include "tests/support/window_helpers.h"

#include <QTimer>

#include <memory>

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

    FakeView view;
    game2::SettingsFields settings;
    game2::CardLayout layout;
    QTimer playClock;
    QTimer panelRefresh;
    QTimer lockTimeout;
    std::unique_ptr<GameSession> session;
};
