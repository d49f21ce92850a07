// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games through the real window: "&New game" deals with the clock's
// seconds as the seed, and a script of steps is played from inside the
// running game, one step each time the game loop waits for the player (its
// pass moved nothing and it blocks for the next event). Between two steps
// the loop runs its passes as it does for a player: automatic transfers
// with their flights, the next-move check, the commands, the cards-left
// count, the lock report.
//
// The statistics and preferences dialogs are created here when a test asks
// for them, as the program's entry point creates them. A statistics dialog
// opened modally is closed by the test itself, recording where and when it
// appeared.
#pragma once

#include "Pref2/pref_dlg1.h"
#include "tests/support/form_controls.h"
#include "Stats1/stats1_dlg.h"
#include "game2/app/program_windows.h"
#include "game2/core/deal.h"
#include "game2/core/moves.h"
#include "game2/core/auto_transfer.h"
#include "game2/core/next_moves.h"
#include "game2/core/place_description.h"
#include "tests/game2/mouse_fixture.h"
#include "tests/support/scripted_answers.h"

#include <QAbstractEventDispatcher>
#include <QRegularExpression>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace gametest {

using game2::layout::Card;
using game2::layout::Clubs;
using game2::layout::Diamonds;
using game2::layout::Hearts;
using game2::layout::Spades;

constexpr double Second = 1.0 / 86400.0;

// Every Column's cards, slot 0 first.
inline std::vector<std::vector<int>> ColumnCards(const game2::Table& t)
{
    std::vector<std::vector<int>> columns(game2::ColumnCount);
    for (int k = 0; k < game2::ColumnCount; ++k)
        for (int s = 0; s < game2::ColumnSlots && t.Columns[k].occupied[s]; ++s)
            columns[k].push_back(t.Columns[k].card[s]);
    return columns;
}

// A deal whose first move, one card from Column `from` onto the last card
// of Column `to`, uncovers an Ace, while another Ace already lies exposed
// from the deal on (held until that move). `sentUp` is what the automatic
// transfer then sends to the Piles, in order, as the core plays it on a
// table of its own.
struct Opening {
    std::uint32_t seed = 0;
    int from = 0;
    int to = 0;
    int movedCard = 0;
    int releasedAce = 0;
    int exposedAce = 0;
    std::vector<game2::PileTransfer> sentUp;
    game2::Table after; // the table once they are up
};

// The table "&New game" deals with `seed`, laid by `layout`.
inline game2::Table DealtTable(std::uint32_t seed, const game2::CardLayout& layout)
{
    return game2::NumberedTable(seed, layout, {0, 1, 2, 3});
}

// The first seed from `firstSeed` on whose deal has an Opening.
inline std::optional<Opening> FindOpening(const game2::CardLayout& layout, std::uint32_t firstSeed = 1,
                                          std::uint32_t tries = 20000)
{
    for (std::uint32_t seed = firstSeed; seed < firstSeed + tries; ++seed) {
        const game2::Table dealt = DealtTable(seed, layout);
        int exposedAce = -1;
        for (int k = 0; k < game2::ColumnCount; ++k) {
            const int last = game2::LastSlot(dealt, k);
            if (game2::IsAce(dealt.Columns[k].card[last]))
                exposedAce = dealt.Columns[k].card[last];
        }
        if (exposedAce < 0)
            continue;
        for (int from = 0; from < game2::ColumnCount; ++from) {
            const int last = game2::LastSlot(dealt, from);
            if (last < 1 || !game2::IsAce(dealt.Columns[from].card[last - 1]))
                continue;
            for (int to = 0; to < game2::ColumnCount; ++to) {
                if (to == from)
                    continue;
                game2::Table t = dealt;
                if (!game2::SelectCard(t, game2::Selection::Column, from))
                    continue;
                const game2::DropVerdict v = game2::JudgeDrop(t, {game2::TargetKind::Column, to});
                if (v.fit != game2::DropFit::Fits || v.cards != 1)
                    continue;
                if (game2::CarryOutDrop(t, layout, {game2::TargetKind::Column, to}, 1).result !=
                    game2::MoveResult::Moved)
                    continue;
                t.SelectState = game2::Selection::None;
                Opening opening;
                opening.seed = seed;
                opening.from = from;
                opening.to = to;
                opening.movedCard = dealt.Columns[from].card[last];
                opening.releasedAce = dealt.Columns[from].card[last - 1];
                opening.exposedAce = exposedAce;
                for (;;) {
                    const game2::AutoTransferScan scan = game2::TransferStep(t, false);
                    if (!scan.transfer && scan.ranksCleared.empty())
                        break;
                    if (scan.transfer)
                        opening.sentUp.push_back(*scan.transfer);
                }
                opening.after = t;
                return opening;
            }
        }
    }
    return std::nullopt;
}

// What the test saw when a statistics dialog came up.
struct StatsOpened {
    QPoint pos;
    std::size_t messagesBefore = 0; // message boxes shown before it
    bool gameRunning = false;
    int emptyColumns = 0;
    int cardsOnTable = 0;
};

} // namespace gametest

class GameTest : public MouseTest {
protected:
    void SetUp() override
    {
        MouseTest::SetUp();
        // The same script of answers as the window fixture's, with a look at
        // the window at the moment each box comes.
        platform::SetMessageResponder(
            tests::ScriptedAnswers(messages, answers, [this](const platform::MessageRecord& box) {
                if (onMessage)
                    onMessage(box);
            }));
        // Each pause, and whether it came while a flight had painting
        // suspended.
        platform::SetPauseRecorder([this](int ms) {
            pauses.push_back(ms);
            pausedInFlight.push_back(form && form->Session().Table().PaintSuspended);
            drawsAtPause.push_back(form ? form->TableArea()->DrawPlaceCount() : 0);
            frameSums.push_back(form ? Checksum(form->TableArea()->WindowImage()) : 0);
        });
    }

    void TearDown() override
    {
        QObject::disconnect(statsWatch_);
        stats.reset();
        prefs.reset();
        MouseTest::TearDown();
    }

    // The window, shown, with its card pictures loaded.
    void OpenGameWindow()
    {
        OpenWindow();
        ASSERT_TRUE(tests::SpinUntil(
            [this] { return form->TableArea()->CardLibraryLoaded() || form->TableArea()->CardLibraryFailed(); }));
        ASSERT_TRUE(form->TableArea()->CardLibraryLoaded());
    }

    // The statistics dialog as the entry point makes it. While the test
    // lives, each time it comes up modally it is recorded and closed
    // (unless `closeWhenOpened` is false: the test closes it).
    void UseStatsDialog(bool closeWhenOpened = true)
    {
        stats = std::make_unique<TStats1Dlg>(stats1::StatsSource{
            form->Settings(), [this] { return form->Session().SessionWon(); },
            [this] { return form->Session().SessionLost(); }, [this] { form->Session().ClearSessionCounts(); },
            [this] { return form->Session().Table().GameRunning; }});
        ProgramWindows::Wire(*form, nullptr, nullptr, stats.get(), nullptr);
        if (!closeWhenOpened)
            return;
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        statsWatch_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, stats.get(), [this] {
            if (QApplication::activeModalWidget() != stats.get() || closingStats_)
                return;
            closingStats_ = true;
            gametest::StatsOpened seen;
            seen.pos = stats->pos();
            seen.messagesBefore = messages.size();
            seen.gameRunning = form->Session().Table().GameRunning;
            seen.emptyColumns = game2::CountEmptyColumns(form->Session().Table());
            seen.cardsOnTable = CardsOnTable();
            statsOpened.push_back(seen);
            QTimer::singleShot(0, stats.get(), [this] {
                stats->accept();
                closingStats_ = false;
            });
            QAbstractEventDispatcher::instance()->wakeUp();
        });
    }

    // The preferences dialog as the entry point makes it.
    void UsePrefsDialog()
    {
        prefs = std::make_unique<TPrefDlg1>(*form);
        ProgramWindows::Wire(*form, nullptr, prefs.get(), nullptr, nullptr);
    }

    // Deals with "&New game" and plays `steps` from inside the game, each
    // when the game waits for the player. Returns when the game has ended;
    // a game still running after the last step is ended as the window
    // fixture ends it (counted as lost). Steps not run because the game
    // ended before them fail the test.
    void PlaySteps(std::vector<std::function<void()>> steps) { PlaySteps(std::move(steps), true); }
    // The same; with `allSteps` false the game may end before the last step
    // (a script that plays until the game is over).
    void PlaySteps(std::vector<std::function<void()>> steps, bool allSteps)
    {
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        QObject context;
        std::size_t next = 0;
        bool busy = false;
        bool ending = false;
        const auto waiting = [&] {
            return form && form->Session().Table().GameRunning && !form->Session().PassPending() &&
                !QApplication::activeModalWidget() && form->Session().Lock().LockCount() == 0 &&
                !form->Session().Lock().HasWaiters();
        };
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &context, [&] {
            if (busy || ending || !waiting())
                return;
            busy = true;
            QTimer::singleShot(0, &context, [&] {
                if (!waiting()) {
                    busy = false; // the game ended, or is busy again, in the meantime
                    return;
                }
                if (next < steps.size()) {
                    SCOPED_TRACE("step " + std::to_string(next));
                    const std::size_t i = next++;
                    steps[i]();
                } else if (form->Session().Table().GameRunning) {
                    ending = true;
                    form->Session().RecordLoss();
                }
                busy = false;
            });
            dispatcher->wakeUp();
        });
        // Keeps a script that never ends its game from hanging the run; no
        // part of what is checked.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &context, [&] {
            ADD_FAILURE() << "the game did not end in time";
            ending = true;
            if (form->Session().Table().GameRunning)
                form->Session().RecordLoss();
        });
        guard.start(30000);
        tests::Control<QAction>(*form, "NewGame1")->trigger();
        // The command returns once the game is dealt (with "Winnable deals
        // only" while the deal is looked for); the game loop plays it from
        // the event loop.
        tests::SpinUntil([this] { return !form->Session().SeekingDeal() && !form->Session().Playing(); }, 30000);
        guard.stop();
        if (allSteps) {
            EXPECT_EQ(next, steps.size()) << "the game ended before all steps were played";
        }
        EXPECT_FALSE(form->Session().Table().GameRunning);
    }

    // The stored counters as the settings file holds them now.
    static game2::SettingsFields Stored()
    {
        game2::SettingsFields fields;
        game2::LoadSettings(fields);
        return fields;
    }

    // Writes the five counters into the settings file before the window
    // opens.
    static void StoreCounters(int won, int lost, int streakType, int streakWins, int streakLosses)
    {
        game2::SettingsFields fields;
        game2::LoadSettings(fields); // first run: writes the defaults
        game2::SettingsStore store;
        ASSERT_TRUE(store.Open(game2::SettingsKeyPath, true));
        store.PutInt("Games Won", won);
        store.PutInt("Games Lost", lost);
        store.PutInt("Streak Type", streakType);
        store.PutInt("Streak Wins", streakWins);
        store.PutInt("Streak Losses", streakLosses);
        store.Close();
    }

    // Points the settings at a folder in which nothing can be written: its
    // "Projects" folder is taken by a regular file. File modes do not stop
    // root, but no one creates a file below a regular file.
    void BlockTheStore()
    {
        ASSERT_TRUE(blockedDir.isValid());
        QFile blocker(blockedDir.path() + "/Projects");
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, blockedDir.path());
    }
    void UnblockTheStore() { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path()); }

    // The move a hint's text names ("Hint: Column 3 -> Column 5 (3 cards)").
    struct HintMove {
        game2::Place from, to;
        int cards = 1;
    };
    static std::optional<HintMove> ReadHint(const QString& text)
    {
        static const QRegularExpression pattern(
            R"(^Hint: (Column|Room) (\d) -> (Column|Room|Pile) (\d)(?: \((\d+) cards\))?$)");
        const QRegularExpressionMatch m = pattern.match(text);
        if (!m.hasMatch())
            return std::nullopt;
        const auto place = [](const QString& kind, const QString& number) {
            const int index = number.toInt() - 1;
            return kind == "Column" ? game2::ColumnPlace(index)
                : kind == "Room"    ? game2::RoomPlace(index)
                                    : game2::PilePlace(index);
        };
        HintMove move{place(m.captured(1), m.captured(2)), place(m.captured(3), m.captured(4)), 1};
        if (m.hasCaptured(5))
            move.cards = m.captured(5).toInt();
        return move;
    }

    // Plays the deal of the clock's second 1765500000 by the hints alone:
    // `askHint` asks for each, `press` presses the hint's card and then its
    // target, and "Move more than one card ?" is answered with the hint's
    // count. The deal must be won.
    void WinByFollowingHints(const std::function<void()>& askHint, const std::function<void(game2::Place)>& press)
    {
        platform::SetCalendarSecondsOverride(1765500000);
        bool won = false;
        onMessage = [&](const platform::MessageRecord& box) { won = won || box.text == "Congratulations, you won!"; };
        Expect(platform::MsgAnswer::Ok);
        int moves = 0;
        std::vector<std::function<void()>> steps(300, [&] {
            askHint();
            ASSERT_TRUE(tests::SpinUntil([this] { return !form->Session().HintRunning(); }, 10000));
            const QString text = form->StatusText(StatusPanel::Right);
            const std::optional<HintMove> move = ReadHint(text);
            ASSERT_TRUE(move) << "move " << moves << ": " << text.toStdString();
            press(move->from);
            ASSERT_EQ(game2::HeldPlace(form->Session().Table()), move->from);
            if (game2::JudgeDropOn(form->Session().Table(), move->to).verdict.askMoreThanOne)
                Expect(move->cards > 1 ? platform::MsgAnswer::Yes : platform::MsgAnswer::No);
            press(move->to);
            ASSERT_EQ(form->Session().Table().SelectState, game2::Selection::None)
                << "the move " << text.toStdString() << " was made";
            ++moves;
        });
        PlaySteps(steps, false);
        onMessage = nullptr;
        EXPECT_TRUE(won) << "after " << moves << " moves";
        EXPECT_GT(moves, 10);
    }

    // A builder for the window's places.
    game2::layout::TableBuilder Builder() const { return game2::layout::TableBuilder(form->Geometry().Cards); }

    // Lays a table inside the running game: the builder's table in the
    // window's places and suit order, in play, drawn. Automatic transfer is
    // held, as at the start of a game.
    void Lay(game2::layout::TableBuilder builder)
    {
        std::array<int, game2::PileCount> suits;
        for (int p = 0; p < game2::PileCount; ++p)
            suits[p] = form->Settings().PileSuit[p];
        game2::Table t = builder.PileSuits(suits).Running().Build();
        t.AutoTransferHeld = true;
        form->Session().LayTable(t);
        Show();
    }

    // A fingerprint of what an image shows, to tell two frames apart.
    static std::uint64_t Checksum(const QImage& image)
    {
        std::uint64_t sum = 1469598103934665603ull;
        if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
            return Checksum(image.convertToFormat(QImage::Format_RGB32));
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                sum = (sum ^ line[x]) * 1099511628211ull;
        }
        return sum;
    }

    int CardsOnTable() const
    {
        const game2::Table& t = form->Session().Table();
        int n = 0;
        for (const auto& c : t.Columns)
            for (auto o : c.occupied)
                n += o;
        for (const auto& r : t.Rooms)
            n += r.occupied;
        for (const auto& p : t.Piles)
            n += p.occupied;
        return n;
    }

    // The pauses of the flights since pause `from`, flight by flight. A
    // flight draws its card once before its first pause (2 ms) and nothing
    // between its step pauses (ScreenClass x MoveDelay each), so a pause
    // after some drawing begins a new flight.
    std::vector<std::vector<int>> Flights(std::size_t from = 0) const
    {
        std::vector<std::vector<int>> flights;
        for (std::size_t i = from; i < pauses.size(); ++i) {
            if (flights.empty() || drawsAtPause[i] != drawsAtPause[i - 1])
                flights.push_back({});
            flights.back().push_back(pauses[i]);
        }
        return flights;
    }

    // The colour of the window at a point of the information panel.
    QColor PanelPixel(int x, int y) const
    {
        const QPoint at = form->TableArea()->PanelBounds().topLeft();
        return form->TableArea()->WindowImage().pixelColor(at.x() + x, at.y() + y);
    }

    // The text the panel holds at (x, y), or nothing.
    std::optional<InfoPanel::Line> PanelLine(int x, int y) const
    {
        for (const InfoPanel::Line& line : form->Session().Panel().Lines())
            if (line.x == x && line.y == y)
                return line;
        return std::nullopt;
    }

    // Whether the panel on the window shows nothing but the table colour.
    bool PanelBlankOnWindow() const
    {
        const QImage shown = form->TableArea()
                                 ->WindowImage()
                                 .copy(form->TableArea()->PanelBounds())
                                 .convertToFormat(QImage::Format_RGB32);
        const QRgb green = qRgb(0, 153, 0);
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if ((shown.pixel(x, y) & 0xffffff) != (green & 0xffffff))
                    return false;
        return true;
    }

    // The card shown at (x, y) on the window is `card`'s face: a few points
    // inside the card agree with its picture.
    bool FaceShownAt(int card, int x, int y)
    {
        QImage face;
        if (!form->TableArea()->FetchPicture(game2::CardPicture(card), face))
            return false;
        face = face.convertToFormat(QImage::Format_RGB32);
        const QPoint points[] = {{10, 12}, {36, 48}, {60, 80}, {20, 70}, {50, 20}};
        for (const QPoint& p : points)
            if ((form->TableArea()->WindowImage().pixel(x + p.x(), y + p.y()) & 0xffffff) != (face.pixel(p) & 0xffffff))
                return false;
        return true;
    }

    std::unique_ptr<TStats1Dlg> stats;
    std::unique_ptr<TPrefDlg1> prefs;
    std::vector<gametest::StatsOpened> statsOpened;
    std::function<void(const platform::MessageRecord&)> onMessage;
    std::vector<bool> pausedInFlight;
    std::vector<int> drawsAtPause;
    std::vector<std::uint64_t> frameSums; // what the window showed at each pause
    QTemporaryDir blockedDir;

private:
    QMetaObject::Connection statsWatch_;
    bool closingStats_ = false;
};
