// SPDX-License-Identifier: GPL-3.0-or-later
// Random play through the real window with the game loop running: random
// presses, moves and releases, menu commands and button clicks, answers to
// every question, over one random deal after another, with undo, the
// automatic transfer and the next-move check all at work. After every
// event the table must be whole; now and then, and after every game, the
// settings file must still read back with the totals counted so far.
#pragma once

#include "game2/core/deal.h"
#include "tests/support/form_controls.h"
#include "settings/settings_ops.h"
#include "tests/game2/mouse_fixture.h"
#include "tests/game2/table_fault.h"

#include <QAction>
#include <QElapsedTimer>
#include <QPushButton>

#include <functional>
#include <random>

struct RandomPlayReport {
    long events = 0;
    int games = 0;
    int breaks = 0; // events after which something did not hold
    int moves = 0;  // events after which the cards lay differently
    double eventsPerSecond = 0.0;
};

class RandomPlayTest : public MouseTest {
protected:
    // Plays `events` random events, starting each new game from the
    // generator, and returns what happened. The first few breaks are also
    // reported as test failures with what was wrong.
    RandomPlayReport Play(long events, std::uint32_t seed)
    {
        RandomPlayReport report;
        OpenWindow();
        if (!tests::SpinUntil(
                [this] { return form->TableArea()->CardLibraryLoaded() || form->TableArea()->CardLibraryFailed(); }) ||
            !form->TableArea()->CardLibraryLoaded()) {
            ADD_FAILURE() << "the card library did not load";
            return report;
        }
        std::mt19937 rng(seed);
        bool finishing = false;
        platform::SetMessageResponder([&](const platform::MessageRecord& box) {
            if (box.buttons == platform::MsgButtons::YesNo) {
                if (finishing)
                    return platform::MsgAnswer::Yes;
                return std::bernoulli_distribution(0.5)(rng) ? platform::MsgAnswer::Yes : platform::MsgAnswer::No;
            }
            return platform::MsgAnswer::Ok;
        });

        int gamesRecorded = 0; // games whose end the store must show
        const auto storeFault = [&]() -> std::string {
            game2::SettingsFields stored;
            try {
                game2::LoadSettings(stored);
            } catch (const std::exception& error) {
                return std::string("the settings file does not read back: ") + error.what();
            }
            if (stored.GamesWon + stored.GamesLost != gamesRecorded)
                return "the settings file counts " + std::to_string(stored.GamesWon + stored.GamesLost) +
                    " games, not " + std::to_string(gamesRecorded);
            return {};
        };
        // A table in play must be whole; an ended game's table is either
        // still whole or cleared altogether.
        const auto tableFault = [&]() -> std::string {
            if (!table().GameDealt && tests::TableIsCleared(table()))
                return {};
            return tests::TableFault(table());
        };
        const auto check = [&](const char* after) {
            // A card in the air lies on its Pile and at its old place, and
            // its transfer holds the lock, until it lands: the table is
            // looked at again after the next event.
            if (form->Session().CardInAir())
                return;
            std::string fault = tableFault();
            if (fault.empty() && form->Session().Lock().LockCount() != 0)
                fault = "the table lock is still held";
            // While a game is dealt, every game before it is counted; a game
            // that has just ended is counted once its "&New game" returns.
            if (fault.empty() && report.events % 997 == 0 && table().GameDealt)
                fault = storeFault();
            if (!fault.empty()) {
                if (++report.breaks <= 5)
                    ADD_FAILURE() << "after " << after << " (event " << report.events << "): " << fault;
            }
        };

        auto target = [&] { return RandomTarget(rng); };

        std::vector<int> before;
        const auto layout = [this] {
            std::vector<int> cards;
            for (int k = 0; k < game2::ColumnCount; ++k)
                cards.push_back(game2::LastSlot(table(), k));
            for (const game2::PlaceRec& room : table().Rooms)
                cards.push_back(room.occupied ? room.card : -1);
            cards.push_back(table().CardsLeft);
            return cards;
        };

        // One event per turn of the game's own loop, so that every pass of
        // the loop runs between two of them.
        std::function<void()> step = [&] {
            if (!table().GameRunning)
                return; // the game ended among the events just run
            if (report.events >= events) {
                finishing = true;
                tests::Control<QAction>(*form, "FinishGame1")->trigger();
                return;
            }
            before = layout();
            const char* what = "";
            switch (std::uniform_int_distribution<int>(0, 19)(rng)) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4:
                Press(target(), std::uniform_int_distribution<int>(0, 9)(rng) == 0 ? Qt::RightButton : Qt::LeftButton);
                what = "a press";
                break;
            case 5:
            case 6:
            case 7:
            case 8:
                Move(target());
                what = "a move";
                break;
            case 9:
            case 10:
            case 11:
            case 12:
            case 13:
                Release(target(),
                        std::uniform_int_distribution<int>(0, 9)(rng) == 0 ? Qt::RightButton : Qt::LeftButton);
                what = "a release";
                break;
            case 14:
                tests::Control<QAction>(*form, "MoveUndo1")->trigger();
                what = "Undo Move";
                break;
            case 15:
                tests::Control<QPushButton>(*form, "UndoBtn1")->click();
                what = "the Undo button";
                break;
            case 16:
                if (std::bernoulli_distribution(0.5)(rng))
                    tests::Control<QAction>(*form, "MoveShow1")->trigger();
                else
                    tests::Control<QPushButton>(*form, "ShowBtn1")->click();
                what = "Show Moves";
                break;
            case 17:
                // Now and then the player gives up (when the answer is Yes).
                if (std::uniform_int_distribution<int>(0, 30)(rng) == 0)
                    tests::Control<QAction>(*form, "FinishGame1")->trigger();
                else
                    tests::Control<QAction>(*form, "NewGame1")->trigger(); // refused while a game is dealt
                what = "a Game menu command";
                break;
            case 18:
                if (tests::Control<QTimer>(*form, "Timer2")->isActive())
                    tests::FireTimer(*tests::Control<QTimer>(*form, "Timer2"));
                what = "the panel timer";
                break;
            default:
                // Ending a game writes the totals through at once; a player
                // gives up now and then, not every few moves.
                if (std::uniform_int_distribution<int>(0, 40)(rng) == 0) {
                    tests::Control<QPushButton>(*form, "BitBtn1")->click();
                    what = "the end-game button";
                } else {
                    Move(target());
                    what = "a move";
                }
                break;
            }
            ++report.events;
            check(what);
            if (layout() != before)
                ++report.moves;
            // One chain of events per game: a game ended by this event
            // leaves no event behind to run inside the next one.
            if (table().GameRunning)
                QTimer::singleShot(0, form.get(), step);
        };

        QElapsedTimer clock;
        clock.start();
        while (report.events < events) {
            const int won = form->Settings().GamesWon;
            const int lost = form->Settings().GamesLost;
            platform::SetCalendarSecondsOverride(std::uniform_int_distribution<qint64>(0, 1LL << 40)(rng));
            QTimer::singleShot(0, form.get(), step);
            tests::Control<QAction>(*form, "NewGame1")->trigger();
            tests::SpinUntil([this] { return !form->Session().Playing(); }, 60000);
            ++report.games;
            // The game counted once, as won or as lost.
            const int counted = (form->Settings().GamesWon - won) + (form->Settings().GamesLost - lost);
            gamesRecorded += counted;
            std::string fault =
                counted == 1 ? storeFault() : "a game was counted " + std::to_string(counted) + " times";
            if (fault.empty())
                fault = tableFault();
            if (!fault.empty() && ++report.breaks <= 5)
                ADD_FAILURE() << "after game " << report.games << ": " << fault;
        }
        const double seconds = clock.elapsed() / 1000.0;
        report.eventsPerSecond = seconds > 0 ? report.events / seconds : 0.0;
        platform::SetMessageResponder([this](const platform::MessageRecord& box) {
            messages.push_back(box);
            return platform::MsgAnswer::Ok;
        });
        return report;
    }
};
