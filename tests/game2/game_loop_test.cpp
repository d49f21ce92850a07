// SPDX-License-Identifier: GPL-3.0-or-later
// The game loop in a game dealt through the real window: the lock reports
// of the automatic transfer and the next-move check and the loop's report
// of each wait, the commands applied on every pass, "&Finish game", and the
// playing time of a game that runs past midnight.
#include "tests/game2/game_fixture.h"
#include "tests/support/form_controls.h"

#include "settings/settings_store.h"

using namespace gametest;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// What the commands show: "&Undo Move" and Undo, "&Show Moves" and Show,
// "&Finish game".
struct Commands {
    bool undoMenu, undoButton, showMenu, showButton, finishMenu;
    bool operator==(const Commands&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Commands& c)
{
    return out << "{undo " << c.undoMenu << "/" << c.undoButton << ", show " << c.showMenu << "/" << c.showButton
               << ", finish " << c.finishMenu << "}";
}

} // namespace

class GameLoopTest : public GameTest {
protected:
    void ExpectMessage(std::size_t i, const QString& text, const QString& caption, MsgIcon icon = MsgIcon::Information,
                       MsgButtons buttons = MsgButtons::Ok)
    {
        ASSERT_LT(i, messages.size()) << "no message " << i << " (" << text.toStdString() << ")";
        EXPECT_EQ(messages[i].text, text);
        EXPECT_EQ(messages[i].caption, caption);
        EXPECT_EQ(messages[i].icon, icon);
        EXPECT_EQ(messages[i].buttons, buttons);
    }

    Commands Shown() const
    {
        return {tests::Control<QAction>(*form, "MoveUndo1")->isEnabled(),
                tests::Control<QPushButton>(*form, "UndoBtn1")->isEnabled(),
                tests::Control<QAction>(*form, "MoveShow1")->isEnabled(),
                tests::Control<QPushButton>(*form, "ShowBtn1")->isEnabled(),
                tests::Control<QAction>(*form, "FinishGame1")->isEnabled()};
    }
    Commands FromFlags() const
    {
        const GameFlags& f = form->Session().Flags();
        return {f.UndoEnabled, f.UndoEnabled, f.ShowEnabled, f.ShowEnabled, f.FinishEnabled};
    }
    // Every menu item and button the opposite of what it should be.
    void Scramble()
    {
        const Commands c = FromFlags();
        tests::Control<QAction>(*form, "MoveUndo1")->setEnabled(!c.undoMenu);
        tests::Control<QPushButton>(*form, "UndoBtn1")->setEnabled(!c.undoButton);
        tests::Control<QAction>(*form, "MoveShow1")->setEnabled(!c.showMenu);
        tests::Control<QPushButton>(*form, "ShowBtn1")->setEnabled(!c.showButton);
        tests::Control<QAction>(*form, "FinishGame1")->setEnabled(!c.finishMenu);
        // Whatever changed them, the next pass sets them from the flags.
        form->Session().RequestPass();
    }
};

// Another routine keeps the table lock: the next-move check (at the start,
// while automatic transfer is held) and later the automatic transfer each
// report it in a box naming the holder, wait until the time-out breaks it,
// and the loop reports each wait once, with the requester's text; a mouse
// press that meets it says so in the status bar. Giving the game up waits
// for the lock as well, without a report.
TEST_F(GameLoopTest, LockHeldByAnotherRoutineIsReportedWaitedOutAndReportedOnce)
{
    OpenGameWindow();
    const std::optional<Opening> opening = FindOpening(Cards());
    ASSERT_TRUE(opening);
    platform::SetCalendarSecondsOverride(opening->seed);
    LockTimeOuts timeOuts(*form);
    PlaySteps({
        [&] {
            EXPECT_TRUE(table().AutoTransferHeld);
            EXPECT_TRUE(messages.empty());
            form->Session().Lock().Hold(LockCode::MouseDown);
            Expect(MsgAnswer::Ok);
            Expect(MsgAnswer::Ok);
            form->Session().RequestPass(); // the loop meets the lock on its next pass
        },
        [&] {
            ASSERT_EQ(messages.size(), 2u);
            ExpectMessage(0, "Entering Next Move Check. Canvas Lock set by: 1", "Canvas Locked");
            ExpectMessage(1, "Lock on Next Move Check = 0", "Canvas Lock TimeOut");
            EXPECT_EQ(timeOuts.CountsAtTimeOut(), std::vector<int>({1})) << "freed by one time-out";
            EXPECT_EQ(timeOuts.Intervals(), std::vector<int>({100}));
            EXPECT_EQ(form->Session().Lock().LockCount(), 0);
            EXPECT_EQ(form->Session().Lock().Requester(), LockCode::None);
            EXPECT_EQ(form->Session().Lock().Holder(), LockCode::NextMoveCheck);
            EXPECT_FALSE(tests::Control<QTimer>(*form, "Timer3")->isActive());
            Drag(OnLastCard(opening->from), OnLastCard(opening->to));
        },
        [&] {
            EXPECT_EQ(messages.size(), 2u) << "a wait is reported once";
            EXPECT_EQ(table().CardsLeft, 52 - static_cast<int>(opening->sentUp.size()));
            ASSERT_FALSE(table().AutoTransferHeld);
            timeOuts.Forget();
            form->Session().Lock().Hold(LockCode::MouseUp);
            Expect(MsgAnswer::Ok);
            Expect(MsgAnswer::Ok);
            form->Session().RequestPass();
        },
        [&] {
            ASSERT_EQ(messages.size(), 4u);
            ExpectMessage(2, "Entering Card Transfer. Canvas Lock set by: 2", "Canvas Locked");
            ExpectMessage(3, "Lock on Auto Card Transfer = 0", "Canvas Lock TimeOut");
            EXPECT_EQ(timeOuts.CountsAtTimeOut(), std::vector<int>({1}));
            EXPECT_EQ(form->Session().Lock().LockCount(), 0);
            EXPECT_EQ(form->Session().Lock().Requester(), LockCode::None);
        },
        [&] {
            EXPECT_EQ(messages.size(), 4u) << "a wait is reported once";
            // A press on a card meets the lock: it says so in the status
            // bar and picks the card up once the lock is free; the loop
            // reports the wait.
            timeOuts.Forget();
            form->Settings().TransferInfo = false; // the card's name would cover the report
            form->Session().Lock().Hold(LockCode::CardTransfer);
            Expect(MsgAnswer::Ok); // the report of the wait, on the pass after the press
            Press(OnLastCard(0));
            EXPECT_EQ(form->StatusText(StatusPanel::Left), "MouseDown Entry. Canvas Lock set by: 3");
            EXPECT_EQ(table().SelectState, game2::Selection::None) << "nothing waits inside the press";
            ASSERT_TRUE(tests::SpinUntil([&] { return !form->Session().Lock().HasWaiters(); }));
            Release(OnLastCard(0));
            EXPECT_EQ(timeOuts.CountsAtTimeOut(), std::vector<int>({1}));
            EXPECT_EQ(table().SelectState, game2::Selection::Column);
        },
        [&] {
            ASSERT_EQ(messages.size(), 5u);
            ExpectMessage(4, "Lock on Mouse Down = 0", "Canvas Lock TimeOut");
            Click(OnLastCard(0)); // puts the card back
            EXPECT_EQ(table().SelectState, game2::Selection::None);
        },
        [&] {
            EXPECT_EQ(messages.size(), 5u);
            // Giving up waits for the lock too, plainly: no report.
            timeOuts.Forget();
            form->Session().Lock().Hold(LockCode::MouseUp);
            Expect(MsgAnswer::Yes);
            tests::Control<QAction>(*form, "FinishGame1")->trigger();
            EXPECT_TRUE(table().GameRunning) << "the game ends once the lock is free";
            ASSERT_TRUE(tests::SpinUntil([&] { return !form->Session().Lock().HasWaiters(); }));
            EXPECT_EQ(timeOuts.CountsAtTimeOut(), std::vector<int>({1}));
            EXPECT_EQ(form->Session().Lock().LockCount(), 0);
            EXPECT_FALSE(table().GameRunning);
            EXPECT_EQ(form->Settings().GamesLost, 1);
        },
    });
    ASSERT_EQ(messages.size(), 6u);
    ExpectMessage(5, "End the current game ?", " Game Control", MsgIcon::None, MsgButtons::YesNo);
}

// The loop copies the command flags to the menu items and buttons on every
// pass. The idle handler, which does the same, is taken away here, so what
// the commands show after a pass is the pass's doing.
TEST_F(GameLoopTest, CommandsFollowTheirFlagsOnEveryPass)
{
    OpenGameWindow();
    QObject::disconnect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, form.get(),
                        nullptr);
    ChangeFlags([](GameFlags& f) { f.UndoEnabled = true; });
    RunIdle();
    ASSERT_FALSE(tests::Control<QAction>(*form, "MoveUndo1")->isEnabled()) << "the idle handler still runs";
    ChangeFlags([](GameFlags& f) { f.UndoEnabled = false; });

    const std::optional<Opening> opening = FindOpening(Cards());
    ASSERT_TRUE(opening);
    platform::SetCalendarSecondsOverride(opening->seed);
    PlaySteps({
        [&] {
            EXPECT_EQ(Shown(), (Commands{false, false, true, true, true}));
            EXPECT_TRUE(tests::Control<QPushButton>(*form, "UndoBtn1")->isVisible());
            EXPECT_TRUE(tests::Control<QPushButton>(*form, "ShowBtn1")->isVisible());
            // With the transfer details off the panel refresh ticks every
            // two seconds.
            EXPECT_TRUE(tests::Control<QTimer>(*form, "Timer2")->isActive());
            EXPECT_EQ(tests::Control<QTimer>(*form, "Timer2")->interval(), 2000);
            Scramble();
        },
        [&] {
            EXPECT_EQ(Shown(), FromFlags());
            EXPECT_EQ(Shown(), (Commands{false, false, true, true, true}));
            Drag(OnLastCard(opening->from), OnLastCard(opening->to));
        },
        [&] {
            EXPECT_EQ(Shown(), (Commands{true, true, true, true, true}));
            Scramble();
        },
        [&] {
            EXPECT_EQ(Shown(), (Commands{true, true, true, true, true}));
            QTest::mouseClick(tests::Control<QPushButton>(*form, "UndoBtn1"), Qt::LeftButton);
            EXPECT_TRUE(table().AutoTransferHeld) << "the button undid the move";
        },
        [&] {
            EXPECT_EQ(Shown(), (Commands{false, false, true, true, true}));
            // Show Moves on and off changes no command.
            QTest::mouseClick(tests::Control<QPushButton>(*form, "ShowBtn1"), Qt::LeftButton);
            EXPECT_TRUE(form->Session().Flags().ShowMoves);
            Scramble();
        },
        [&] {
            EXPECT_EQ(Shown(), (Commands{false, false, true, true, true}));
            tests::Control<QAction>(*form, "MoveShow1")->trigger();
            EXPECT_FALSE(form->Session().Flags().ShowMoves);
        },
    });
}

// "&Finish game": No leaves the game as it is, running; Yes records one
// loss, clears the table, and shows neither a message nor the statistics.
TEST_F(GameLoopTest, FinishGameNoLeavesItRunningYesRecordsOneLossAndClears)
{
    OpenGameWindow();
    UseStatsDialog();
    platform::SetCalendarSecondsOverride(1765500000);
    std::vector<std::vector<int>> dealt;
    PlaySteps({
        [&] {
            dealt = ColumnCards(table());
            Expect(MsgAnswer::No);
            tests::Control<QAction>(*form, "FinishGame1")->trigger();
            ASSERT_EQ(messages.size(), 1u);
            ExpectMessage(0, "End the current game ?", " Game Control", MsgIcon::None, MsgButtons::YesNo);
            EXPECT_TRUE(table().GameRunning);
            EXPECT_TRUE(table().GameDealt);
            EXPECT_EQ(ColumnCards(table()), dealt);
            EXPECT_TRUE(tests::Control<QTimer>(*form, "Timer1")->isActive());
            EXPECT_TRUE(tests::Control<QTimer>(*form, "Timer2")->isActive());
            EXPECT_EQ(form->Settings().GamesLost, 0);
        },
        [&] {
            // The loop went on.
            EXPECT_TRUE(table().GameRunning);
            EXPECT_EQ(ColumnCards(table()), dealt);
            EXPECT_TRUE(tests::Control<QAction>(*form, "FinishGame1")->isEnabled());
            game2::SettingsStore::ClearWriteLog();
            Expect(MsgAnswer::Yes);
            tests::Control<QAction>(*form, "FinishGame1")->trigger();
            EXPECT_FALSE(table().GameRunning);
            EXPECT_FALSE(table().GameDealt);
            EXPECT_FALSE(form->Session().Flags().FinishEnabled);
            EXPECT_FALSE(form->Session().Flags().CheckActive);
        },
    });
    EXPECT_EQ(messages.size(), 2u) << "no message after the game";
    EXPECT_TRUE(statsOpened.empty()) << "no statistics after giving up";
    EXPECT_EQ(form->Settings().GamesLost, 1);
    EXPECT_EQ(form->Session().Flags().SessionLost, 1);
    int lostWrites = 0;
    for (const game2::SettingsWrite& write : game2::SettingsStore::WriteLog())
        lostWrites += write.name == "Games Lost";
    EXPECT_EQ(lostWrites, 1);
    const game2::SettingsFields stored = Stored();
    EXPECT_EQ(stored.GamesLost, 1);
    EXPECT_EQ(stored.GamesWon, 0);
    EXPECT_EQ(stored.StreakType, 2);
    EXPECT_EQ(stored.StreakLosses, 1);
    EXPECT_EQ(stored.StreakWins, 0);
    // The table is empty, on the window as well.
    EXPECT_EQ(CardsOnTable(), 0);
    EXPECT_EQ(game2::CountEmptyColumns(table()), 8);
    EXPECT_EQ(form->TableArea()->WindowImage().pixelColor(Cards().ColumnX(0) + 36, Cards().SlotY(0) + 40),
              QColor(0, 153, 0));
    EXPECT_TRUE(PanelBlankOnWindow());
    EXPECT_FALSE(tests::Control<QTimer>(*form, "Timer1")->isActive());
    EXPECT_FALSE(tests::Control<QTimer>(*form, "Timer2")->isActive());
    EXPECT_TRUE(tests::Control<QPushButton>(*form, "UndoBtn1")->isHidden());
    EXPECT_TRUE(tests::Control<QPushButton>(*form, "ShowBtn1")->isHidden());
    EXPECT_TRUE(form->StatusText(StatusPanel::Centre).startsWith("Game finished at "));
}

// A game from 23:59 to 00:01 lasted two minutes, not 58: the running
// display and the result both count across midnight.
TEST_F(GameLoopTest, PlayingTimeAcrossMidnight)
{
    OpenGameWindow();
    form->Settings().TimeDisplay = true;
    const double start = 1.0 - 60 * Second; // 23:59:00
    const double end = 60 * Second;         // 00:01:00
    platform::SetTimeOfDayOverride(start);
    PlaySteps({
        [&] {
            EXPECT_EQ(form->StatusText(StatusPanel::Centre),
                      "Game started at " + platform::LongTimeText(start) + " hrs.");
            platform::SetTimeOfDayOverride(30 * Second);
            ASSERT_TRUE(tests::FireTimer(*tests::Control<QTimer>(*form, "Timer1")));
            EXPECT_EQ(form->StatusText(StatusPanel::Right), "Playing Time: mins 01 : 30 secs");
        },
        [&] {
            platform::SetTimeOfDayOverride(end);
            Expect(MsgAnswer::Yes);
            tests::Control<QAction>(*form, "FinishGame1")->trigger();
        },
    });
    EXPECT_EQ(form->StatusText(StatusPanel::Left), "Game started at " + platform::LongTimeText(start) + " hrs.");
    EXPECT_EQ(form->StatusText(StatusPanel::Centre), "Game finished at " + platform::LongTimeText(end) + " hrs.");
    EXPECT_EQ(form->StatusText(StatusPanel::Right), "Playing Time: mins 02 : 00 secs");
}

// A card held (clicked, so the mouse stays captured for its target) when
// the player gives the game up from the keyboard: the selection ends with
// the cleared table, and so do the capture and the drag pointer, so that
// the mouse reaches the menus and buttons again.
TEST_F(GameLoopTest, GivingUpWithACardHeldEndsTheCapture)
{
    OpenGameWindow();
    const std::optional<Opening> opening = FindOpening(Cards());
    ASSERT_TRUE(opening);
    platform::SetCalendarSecondsOverride(opening->seed);
    PlaySteps({
        [&] {
            Click(OnLastCard(opening->from));
            // With no button down the pointer itself is moved; first away,
            // so that the move over the target is one wherever it was.
            Move(QPoint(2, 2));
            Move(OnLastCard(opening->to));
            ASSERT_EQ(table().SelectState, game2::Selection::Column);
            ASSERT_TRUE(Captured());
            ASSERT_EQ(ShownCursor(), 2);
        },
        [&] {
            Expect(MsgAnswer::Yes);
            tests::Control<QAction>(*form, "FinishGame1")->trigger();
            EXPECT_FALSE(table().GameRunning);
            EXPECT_EQ(table().SelectState, game2::Selection::None);
        },
    });
    EXPECT_FALSE(Captured()) << "the mouse is still captured by the cleared table";
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(ShownCursor(), 0);
    EXPECT_EQ(form->TableArea()->DragRect(), QRect());
    // The next game's cards can be picked up as usual.
    PlaySteps({[&] {
        Press(OnLastCard(opening->from));
        EXPECT_EQ(table().SelectState, game2::Selection::Column);
        Release(OnLastCard(opening->to));
        EXPECT_EQ(table().SelectState, game2::Selection::None);
        EXPECT_FALSE(Captured());
    }});
}

// The window grows while the next-move panel is shown: the panel's image
// is made anew for the new size, and the next pass draws the findings on
// it again, the same findings as before.
TEST_F(GameLoopTest, TheMovesPanelIsDrawnAgainAfterTheWindowIsResized)
{
    OpenGameWindow();
    platform::SetCalendarSecondsOverride(1765500000);
    std::size_t linesBefore = 0;
    int heightBefore = 0;
    PlaySteps({
        [&] {
            tests::Control<QAction>(*form, "MoveShow1")->trigger();
            ASSERT_TRUE(form->Session().Flags().ShowMoves);
            ASSERT_FALSE(PanelBlankOnWindow());
            linesBefore = form->Session().Panel().Lines().size();
            heightBefore = form->TableArea()->height();
            form->showNormal();
            form->resize(form->width() + 40, form->height() + 30);
        },
        [&] {
            ASSERT_NE(form->TableArea()->height(), heightBefore);
            EXPECT_FALSE(PanelBlankOnWindow());
            EXPECT_EQ(form->Session().Panel().Lines().size(), linesBefore);
        },
    });
}

// Keys typed while the automatic transfers after a move are still flying
// wait until the last card is up and then go on in the order they came: the
// quick keys for "the last card of the Column the last transfer leaves,
// into Room 1" take the card that Column shows once the transfers are done,
// never the one still on its way up.
TEST_F(GameLoopTest, KeysTypedDuringTheTransfersGoOnOnceTheTableStandsStill)
{
    OpenGameWindow();
    std::optional<Opening> opening;
    for (std::uint32_t seed = 1; !opening; ++seed) {
        opening = FindOpening(Cards(), seed, 1);
        // Two cards or more go up, the last from a Column left with a card.
        if (opening &&
            (opening->sentUp.size() < 2 || opening->sentUp.back().from != game2::TransferSource::Column ||
             game2::LastSlot(opening->after, opening->sentUp.back().place) < 0))
            opening.reset();
        ASSERT_LT(seed, 20000u);
    }
    const int column = opening->sentUp.back().place;
    const int expected = opening->after.Columns[column].card[game2::LastSlot(opening->after, column)];
    platform::SetCalendarSecondsOverride(opening->seed);
    int typedAtFlight = 0;
    int flights = 0;
    platform::SetPauseRecorder([&](int) {
        // The keys come during the first flight's first pause.
        if (form->Session().Table().PaintSuspended && typedAtFlight == 0) {
            typedAtFlight = ++flights;
            const auto type = [&](char c) {
                const QString text(QChar::fromLatin1(c));
                QCoreApplication::postEvent(form->TableArea(),
                                            new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text));
            };
            type(char('1' + column));
            type('a');
        }
    });
    PlaySteps({
        [&] { Drag(OnLastCard(opening->from), OnLastCard(opening->to)); },
        [&] {
            EXPECT_EQ(typedAtFlight, 1) << "the keys were typed during a flight";
            EXPECT_EQ(table().CardsLeft, 52 - static_cast<int>(opening->sentUp.size())) << "every transfer was made";
            EXPECT_EQ(table().SelectState, game2::Selection::None);
            ASSERT_TRUE(table().Rooms[0].occupied);
            EXPECT_EQ(table().Rooms[0].card, expected) << game2::CardText(table().Rooms[0].card);
            EXPECT_NE(table().Rooms[0].card, opening->sentUp.back().card);
        },
    });
}
