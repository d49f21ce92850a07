// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games through the real window to their results: a win, a loss by
// the no-move verdict, and the player's ways out of a game ("&Finish game",
// the end-game button, "E&xit", closing the window), each counted once and
// written to the settings file at once, and a line in the history of
// finished games; a settings file that can not be written while a game
// ends; and "&Play Again" from the statistics' history.
#include "tests/game2/game_fixture.h"
#include "tests/support/form_controls.h"
#include "tests/support/history_folder.h"

#include "Stats1/history_file.h"
#include "Stats1/history_page.h"

#include <QTabWidget>
#include <QTableWidget>

#include "settings/settings_store.h"

using namespace gametest;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

constexpr std::uint32_t Seed = 1765500000;
constexpr std::uint32_t Earlier = 4242; // a deal played before, in the history
const QColor TableGreen(0, 153, 0);

int WritesOf(const char* name)
{
    int n = 0;
    for (const game2::SettingsWrite& write : game2::SettingsStore::WriteLog())
        n += write.name == name;
    return n;
}

} // namespace

class ResultsWindowTest : public GameTest {
protected:
    // Five cards left: the Queen of Spades on Column 1 over the King of
    // Hearts, the King of Clubs alone on Column 2, the King of Diamonds and
    // the King of Spades in Rooms 1 and 2; Column 3 empty. Everything else
    // is up.
    void LayNearlyWon()
    {
        Lay(Builder()
                .Pile(0, 12)
                .Pile(1, 12)
                .Pile(2, 11)
                .Pile(3, 12)
                .Column(0, {Card(13, Hearts), Card(12, Spades)})
                .Column(1, {Card(13, Clubs)})
                .Room(0, Card(13, Diamonds))
                .Room(1, Card(13, Spades)));
    }

    // The last moves by mouse: the King of Spades from its Room into the
    // empty Column 3 (automatic transfer stays held), then the Queen of
    // Spades clicked and its Pile clicked; the Kings then fly up by
    // themselves.
    std::vector<std::function<void()>> WinningSteps(double endTime)
    {
        return {
            [this] { LayNearlyWon(); },
            [this] {
                EXPECT_EQ(table().CardsLeft, 5);
                EXPECT_EQ(form->StatusText(StatusPanel::Left), " Number of Cards left:  5");
                Drag(OnRoom(1), InEmptyColumn(2, 40));
                EXPECT_EQ(form->StatusText(StatusPanel::Right), "Room -> Column:  King of Spades");
                EXPECT_TRUE(table().AutoTransferHeld);
            },
            [this, endTime] {
                EXPECT_EQ(table().CardsLeft, 5) << "nothing went up";
                EXPECT_TRUE(pauses.empty());
                platform::SetTimeOfDayOverride(endTime);
                Click(OnLastCard(0));
                Click(OnPile(2));
                EXPECT_EQ(form->StatusText(StatusPanel::Right), "Deck -> Pile:  Queen of Spades");
                EXPECT_EQ(table().CardsLeft, 4);
            },
        };
    }

    // Every place holds a card and, after the 7 of Hearts goes from Column 1
    // onto the 8 of Spades in Column 2, nothing fits anywhere: all exposed
    // cards and Room cards are red, no Ace is in sight, no place is free.
    void LayAlmostStuck()
    {
        Lay(Builder()
                .Column(0, {Card(13, Clubs), Card(10, Diamonds), Card(7, Hearts)})
                .Column(1, {Card(12, Clubs), Card(9, Clubs), Card(8, Spades)})
                .Column(2, {Card(11, Spades), Card(13, Hearts)})
                .Column(3, {Card(10, Spades), Card(12, Diamonds)})
                .Column(4, {Card(9, Spades), Card(11, Hearts)})
                .Column(5, {Card(11, Clubs), Card(9, Diamonds)})
                .Column(6, {Card(10, Clubs), Card(5, Hearts)})
                .Column(7, {Card(7, Clubs), Card(3, Diamonds)})
                .Room(0, Card(4, Hearts))
                .Room(1, Card(6, Diamonds))
                .Room(2, Card(8, Diamonds))
                .Room(3, Card(12, Hearts)));
    }

    std::vector<std::function<void()>> StuckSteps(bool movesShown = false)
    {
        return {
            [this] { LayAlmostStuck(); },
            [this, movesShown] {
                EXPECT_TRUE(form->Session().Flags().MovesLeft);
                EXPECT_TRUE(form->Session().Flags().CheckActive);
                EXPECT_EQ(form->Session().Flags().ShowMoves, movesShown);
                Drag(OnLastCard(0), OnLastCard(1));
                EXPECT_EQ(form->StatusText(StatusPanel::Right), "Deck -> Column:  7 of Hearts");
            },
        };
    }

    void ExpectEmptyTable()
    {
        EXPECT_EQ(CardsOnTable(), 0);
        EXPECT_EQ(game2::CountEmptyColumns(table()), 8);
        EXPECT_EQ(game2::CountFreeRooms(table()), 4);
        EXPECT_EQ(form->TableArea()->WindowImage().pixelColor(Cards().ColumnX(0) + 36, Cards().SlotY(0) + 40),
                  TableGreen);
        EXPECT_EQ(form->TableArea()->WindowImage().pixelColor(Cards().ColumnX(1) + 36, Cards().SlotY(1) + 40),
                  TableGreen);
        EXPECT_TRUE(PanelBlankOnWindow());
    }

    // The games the history file holds, oldest first.
    std::vector<stats1::FinishedGame> History() const { return stats1::ReadHistory(history.FilePath()).games; }

    tests::HistoryFolder history;

    void ExpectStored(int won, int lost, int type, int wins, int losses)
    {
        const game2::SettingsFields stored = Stored();
        EXPECT_EQ(stored.GamesWon, won);
        EXPECT_EQ(stored.GamesLost, lost);
        EXPECT_EQ(stored.StreakType, type);
        EXPECT_EQ(stored.StreakWins, wins);
        EXPECT_EQ(stored.StreakLosses, losses);
    }
};

// The last Queen by mouse, then the four Kings fly up by themselves: the
// game is won, counted and written through, the table cleared, and the
// statistics dialog opens at its place.
TEST_F(ResultsWindowTest, WinningGameIsCountedClearedAndShowsTheStatistics)
{
    StoreCounters(4, 6, 2, 0, 3);
    OpenGameWindow();
    UseStatsDialog();
    platform::SetCalendarSecondsOverride(Seed);
    const double end = 0.5 + (5 * 60 + 7) * Second;
    bool congratulated = false;
    onMessage = [&](const platform::MessageRecord& box) {
        if (box.text != "Congratulations, you won!")
            return;
        congratulated = true;
        // Counted and written before the message; the buttons are gone; the
        // Kings are still on their Piles.
        EXPECT_EQ(Stored().GamesWon, 5);
        EXPECT_FALSE(table().GameRunning);
        EXPECT_FALSE(table().GameDealt);
        EXPECT_TRUE(tests::Control<QPushButton>(*form, "UndoBtn1")->isHidden());
        EXPECT_TRUE(tests::Control<QPushButton>(*form, "ShowBtn1")->isHidden());
        for (int p = 0; p < game2::PileCount; ++p)
            EXPECT_EQ(game2::CardRank(table().Piles[p].card), 12) << "Pile " << p;
        EXPECT_TRUE(statsOpened.empty());
    };
    Expect(MsgAnswer::Ok);
    PlaySteps(WinningSteps(end));

    ASSERT_TRUE(congratulated);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, " Game Result");
    EXPECT_EQ(messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(Flights().size(), 4u) << "the four Kings flew up";

    ASSERT_EQ(statsOpened.size(), 1u);
    EXPECT_EQ(statsOpened[0].pos, QPoint(152, 60));
    EXPECT_EQ(statsOpened[0].messagesBefore, 1u) << "after the congratulation";
    EXPECT_EQ(statsOpened[0].cardsOnTable, 0) << "over the cleared table";
    EXPECT_FALSE(statsOpened[0].gameRunning);

    EXPECT_EQ(form->Settings().GamesWon, 5);
    EXPECT_EQ(form->Session().Flags().SessionWon, 1);
    EXPECT_EQ(form->Session().Flags().SessionLost, 0);
    ExpectStored(5, 6, 1, 1, 0);
    ExpectEmptyTable();

    EXPECT_EQ(form->StatusText(StatusPanel::Left), "Game started at " + platform::LongTimeText(0.5) + " hrs.");
    EXPECT_EQ(form->StatusText(StatusPanel::Centre), "Game won at " + platform::LongTimeText(end) + " hrs.");
    EXPECT_EQ(form->StatusText(StatusPanel::Right), "Playing Time: mins 05 : 07 secs");
    EXPECT_FALSE(tests::Control<QTimer>(*form, "Timer1")->isActive());
    EXPECT_FALSE(table().GameDealt);

    // One line in the history: the deal, won, its 5:07, and the player's two
    // moves (the four Kings went up by themselves).
    const stats1::FinishedGame won{QDateTime::fromSecsSinceEpoch(Seed), Seed, true, 307, 2};
    EXPECT_EQ(History(), std::vector<stats1::FinishedGame>{won});
}

// The player's last move leaves no move: the next-move panel is forced on
// for its final word, the game ends with " No move left. Game finished.",
// counts as lost, the table is cleared and the statistics dialog opens.
TEST_F(ResultsWindowTest, NoMoveLeftShowsThePanelTellsCountsTheLossAndShowsTheStatistics)
{
    OpenGameWindow();
    UseStatsDialog();
    platform::SetCalendarSecondsOverride(Seed);
    bool told = false;
    onMessage = [&](const platform::MessageRecord& box) {
        if (box.text != " No move left. Game finished.")
            return;
        told = true;
        EXPECT_TRUE(form->Session().Flags().ShowMoves) << "forced on";
        const auto remark = PanelLine(440, 64);
        ASSERT_TRUE(remark);
        EXPECT_EQ(remark->text, "See you later, alligator.");
        EXPECT_EQ(QColor(remark->colour), QColor(Qt::white));
        const auto second = PanelLine(440, 91);
        ASSERT_TRUE(second);
        EXPECT_EQ(second->text, "Or try your luck in a new game.");
        EXPECT_EQ(QColor(second->colour), QColor(0, 255, 0));
        EXPECT_TRUE(PanelLine(6, 4)) << "the whole panel, title and all";
        int white = 0;
        for (int y = 64; y < 78; ++y)
            for (int x = 440; x < 560; ++x)
                white += PanelPixel(x, y) == QColor(Qt::white);
        EXPECT_GT(white, 20) << "the remark is on the window";
        // The verdict ended the check and disabled undo at once; the game is
        // counted only after the message.
        EXPECT_FALSE(form->Session().Flags().MovesLeft);
        EXPECT_FALSE(form->Session().Flags().CheckActive);
        EXPECT_FALSE(tests::Control<QPushButton>(*form, "UndoBtn1")->isEnabled());
        EXPECT_FALSE(tests::Control<QAction>(*form, "MoveUndo1")->isEnabled());
        EXPECT_EQ(Stored().GamesLost, 0);
        EXPECT_GT(CardsOnTable(), 0);
    };
    Expect(MsgAnswer::Ok);
    PlaySteps(StuckSteps());

    ASSERT_TRUE(told);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, " Game Control");
    EXPECT_EQ(messages[0].icon, MsgIcon::Information);
    ASSERT_EQ(statsOpened.size(), 1u);
    EXPECT_EQ(statsOpened[0].pos, QPoint(152, 60));
    EXPECT_EQ(statsOpened[0].messagesBefore, 1u);
    EXPECT_EQ(statsOpened[0].cardsOnTable, 0);
    EXPECT_EQ(form->Settings().GamesLost, 1);
    EXPECT_EQ(form->Session().Flags().SessionLost, 1);
    ExpectStored(0, 1, 2, 0, 1);
    ExpectEmptyTable();
    EXPECT_TRUE(form->Session().Flags().ShowMoves) << "the mode stays on for the next game";
    EXPECT_TRUE(form->StatusText(StatusPanel::Centre).startsWith("Game finished at "));
    EXPECT_FALSE(tests::Control<QTimer>(*form, "Timer1")->isActive());
    EXPECT_FALSE(tests::Control<QTimer>(*form, "Timer2")->isActive());

    // A "lost" line with the deal and the one move that left none.
    const std::vector<stats1::FinishedGame> games = History();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].deal, Seed);
    EXPECT_FALSE(games[0].won);
    EXPECT_EQ(games[0].moves, 1);
    EXPECT_EQ(games[0].when, QDateTime::fromSecsSinceEpoch(Seed));
}

// With the show-moves mode already on, the panel warns of the pocket before
// the last move and gives its final word after it.
TEST_F(ResultsWindowTest, NoMoveLeftWithTheMovesShownEndsWithThePanelsFinalWord)
{
    OpenGameWindow();
    UseStatsDialog();
    platform::SetCalendarSecondsOverride(Seed);
    bool told = false;
    onMessage = [&](const platform::MessageRecord& box) {
        told = box.text == " No move left. Game finished.";
        const auto remark = PanelLine(440, 64);
        ASSERT_TRUE(remark);
        EXPECT_EQ(remark->text, "See you later, alligator.");
        ASSERT_TRUE(PanelLine(440, 91));
        EXPECT_EQ(PanelLine(440, 91)->text, "Or try your luck in a new game.");
    };
    Expect(MsgAnswer::Ok);
    std::vector<std::function<void()>> steps = StuckSteps(true);
    steps.insert(steps.begin() + 1, [this] {
        tests::Control<QAction>(*form, "MoveShow1")->trigger();
        ASSERT_TRUE(form->Session().Flags().ShowMoves);
        // No free place, but moves: a pocket.
        const auto remark = PanelLine(440, 64);
        ASSERT_TRUE(remark);
        EXPECT_EQ(remark->text, "Running into a pocket?");
        EXPECT_EQ(QColor(remark->colour), QColor(255, 255, 0));
        EXPECT_FALSE(PanelLine(440, 91));
    });
    PlaySteps(steps);
    EXPECT_TRUE(told);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(statsOpened.size(), 1u);
    ExpectStored(0, 1, 2, 0, 1);
}

// Every way a game ends without a win counts it once: one loss in memory,
// one write of the counters, one loss in the settings file.
enum class Ending { FinishGame, EndGameButton, Exit, CloseWindow, NoMoveLeft };

class LossOnceTest : public ResultsWindowTest, public ::testing::WithParamInterface<Ending> { };

TEST_P(LossOnceTest, EachCallerRecordsTheLossOnce)
{
    OpenGameWindow();
    UseStatsDialog();
    platform::SetCalendarSecondsOverride(Seed);
    std::vector<std::function<void()>> steps;
    const char* question = nullptr;
    const char* caption = nullptr;
    switch (GetParam()) {
    case Ending::FinishGame:
        question = "End the current game ?";
        caption = " Game Control";
        steps.push_back([this] { tests::Control<QAction>(*form, "FinishGame1")->trigger(); });
        break;
    case Ending::EndGameButton:
        question = "End the current game ?";
        caption = " Game Control";
        steps.push_back([this] { QTest::mouseClick(tests::Control<QPushButton>(*form, "BitBtn1"), Qt::LeftButton); });
        break;
    case Ending::Exit:
        question = "Quit game and exit ?";
        caption = " Closing Event";
        steps.push_back([this] { tests::Control<QAction>(*form, "GameExit1")->trigger(); });
        break;
    case Ending::CloseWindow:
        question = "Quit game and exit ?";
        caption = " Closing Event";
        steps.push_back([this] { EXPECT_TRUE(form->close()); });
        break;
    case Ending::NoMoveLeft: steps = StuckSteps(); break;
    }
    steps.insert(steps.begin(), [] { game2::SettingsStore::ClearWriteLog(); });
    Expect(question ? MsgAnswer::Yes : MsgAnswer::Ok);
    PlaySteps(steps);

    ASSERT_EQ(messages.size(), 1u);
    if (question) {
        EXPECT_EQ(messages[0].text, question);
        EXPECT_EQ(messages[0].caption, caption);
        EXPECT_EQ(messages[0].buttons, MsgButtons::YesNo);
        EXPECT_TRUE(statsOpened.empty());
    } else {
        EXPECT_EQ(messages[0].text, " No move left. Game finished.");
        EXPECT_EQ(statsOpened.size(), 1u);
    }
    EXPECT_EQ(form->Settings().GamesLost, 1);
    EXPECT_EQ(form->Session().Flags().SessionLost, 1);
    EXPECT_EQ(WritesOf("Games Lost"), 1);
    ExpectStored(0, 1, 2, 0, 1);
    const bool closed = GetParam() == Ending::Exit || GetParam() == Ending::CloseWindow;
    EXPECT_EQ(form->isVisible(), !closed);
    EXPECT_FALSE(table().GameDealt);
}

INSTANTIATE_TEST_SUITE_P(Endings, LossOnceTest,
                         ::testing::Values(Ending::FinishGame, Ending::EndGameButton, Ending::Exit, Ending::CloseWindow,
                                           Ending::NoMoveLeft),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             switch (info.param) {
                             case Ending::FinishGame: return "FinishGame";
                             case Ending::EndGameButton: return "EndGameButton";
                             case Ending::Exit: return "Exit";
                             case Ending::CloseWindow: return "CloseWindow";
                             case Ending::NoMoveLeft: return "NoMoveLeft";
                             }
                             return "Unknown";
                         });

// Another copy of the game records games of its own while this window's
// games run: the win and the loss here are counted on the counters the
// settings file holds at that moment, the window's counters follow the
// file, and this run's own counts stay this run's.
TEST_F(ResultsWindowTest, ResultsCountOnWhatAnotherCopyRecordedMeanwhile)
{
    StoreCounters(4, 6, 2, 0, 3);
    OpenGameWindow();
    UseStatsDialog();
    platform::SetCalendarSecondsOverride(Seed);
    Expect(MsgAnswer::Ok);
    std::vector<std::function<void()>> steps = WinningSteps(0.6);
    steps.insert(steps.begin(), [] { StoreCounters(9, 6, 1, 5, 0); }); // it won five
    PlaySteps(steps);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Congratulations, you won!");
    ExpectStored(10, 6, 1, 6, 0);
    EXPECT_EQ(form->Settings().GamesWon, 10);
    EXPECT_EQ(form->Settings().StreakWins, 6);

    Expect(MsgAnswer::Yes);
    PlaySteps({[] { StoreCounters(10, 8, 2, 0, 2); }, // it lost two
               [this] { tests::Control<QAction>(*form, "FinishGame1")->trigger(); }});
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "End the current game ?");
    ExpectStored(10, 9, 2, 0, 3);
    EXPECT_EQ(form->Settings().GamesLost, 9);
    EXPECT_EQ(form->Settings().StreakType, 2);
    EXPECT_EQ(form->Settings().StreakLosses, 3);
    EXPECT_EQ(form->Settings().StreakWins, 0);
    EXPECT_EQ(form->Session().Flags().SessionWon, 1);
    EXPECT_EQ(form->Session().Flags().SessionLost, 1);
}

// The settings file can not be written when a game ends: the player is told
// with the store's own message, the counters keep their new values in
// memory, nothing escapes, and the game goes on to its end, and the next
// game to its own.
TEST_F(ResultsWindowTest, FailedStoreWriteIsToldAndPlayGoesOn)
{
    OpenGameWindow();
    UseStatsDialog();
    BlockTheStore();
    platform::SetCalendarSecondsOverride(Seed);
    Expect(MsgAnswer::Ok);
    Expect(MsgAnswer::Ok);
    EXPECT_NO_THROW(PlaySteps(WinningSteps(0.6)));

    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Failed to set data for 'Games Won'");
    EXPECT_EQ(messages[0].icon, MsgIcon::Error);
    EXPECT_EQ(messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(messages[1].text, "Congratulations, you won!");
    ASSERT_EQ(statsOpened.size(), 1u);
    EXPECT_EQ(statsOpened[0].messagesBefore, 2u);
    ExpectEmptyTable();
    EXPECT_EQ(form->Settings().GamesWon, 1);
    EXPECT_EQ(form->Settings().StreakType, 1);
    EXPECT_EQ(form->Settings().StreakWins, 1);
    EXPECT_EQ(form->Session().Flags().SessionWon, 1);

    // The next game, given up, fails to write as well and ends all the same.
    Expect(MsgAnswer::Yes);
    Expect(MsgAnswer::Ok);
    EXPECT_NO_THROW(PlaySteps({[this] { tests::Control<QAction>(*form, "FinishGame1")->trigger(); }}));
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[2].text, "End the current game ?");
    EXPECT_EQ(messages[3].text, "Failed to set data for 'Games Won'");
    EXPECT_EQ(messages[3].icon, MsgIcon::Error);
    EXPECT_EQ(form->Settings().GamesLost, 1);
    EXPECT_EQ(form->Settings().StreakType, 2);
    EXPECT_EQ(form->Settings().StreakLosses, 1);
    EXPECT_EQ(form->Settings().StreakWins, 0);
    EXPECT_EQ(form->Session().Flags().SessionLost, 1);
    EXPECT_FALSE(table().GameDealt);
    ExpectEmptyTable();

    // Nothing reached the settings file.
    UnblockTheStore();
    ExpectStored(0, 0, 0, 0, 0);
}

// The last card of the game leaves a Column, by the player's hand or by
// the automatic transfer: when "Congratulations, you won!" comes, its
// Column already shows the table, not the card it held.
TEST_F(ResultsWindowTest, TheLastCardLeavesItsColumnBeforeTheWinIsTold)
{
    const struct {
        const char* how;
        bool byHand;
    } cases[] = {{"by hand", true}, {"automatically", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        OpenGameWindow();
        platform::SetCalendarSecondsOverride(Seed);
        // The King of Hearts alone in Column 4; automatically, the King of
        // Spades in Room 1 is played first and the King of Hearts follows.
        const QPoint kingShown(Cards().ColumnX(3) + 36, Cards().SlotY(0) + 48);
        bool congratulated = false;
        onMessage = [&](const platform::MessageRecord& box) {
            if (box.text != "Congratulations, you won!")
                return;
            congratulated = true;
            EXPECT_EQ(form->TableArea()->WindowImage().pixelColor(kingShown), TableGreen);
            EXPECT_TRUE(FaceShownAt(Card(13, Hearts), table().Piles[0].x, table().Piles[0].y));
        };
        Expect(MsgAnswer::Ok);
        PlaySteps({
            [&] {
                game2::layout::TableBuilder builder = Builder();
                builder.Pile(0, 12).Pile(1, 13).Pile(2, c.byHand ? 13 : 12).Pile(3, 13).Column(3, {Card(13, Hearts)});
                if (!c.byHand)
                    builder.Room(0, Card(13, Spades));
                Lay(builder);
                ASSERT_TRUE(FaceShownAt(Card(13, Hearts), kingShown.x() - 36, kingShown.y() - 48));
            },
            [&] {
                if (c.byHand) {
                    Click(OnLastCard(3));
                    Click(OnPile(0));
                } else {
                    Click(OnRoom(0));
                    Click(OnPile(2));
                }
            },
        });
        EXPECT_TRUE(congratulated);
        EXPECT_EQ(Flights().size(), c.byHand ? 0u : 1u);
        CloseWindow();
        messages.clear();
        pauses.clear();
    }
}

// "&Finish game" and "&New game" come in one batch of events: the game
// ended from outside is counted there, the new one is played inside its
// loop to its own end, and the old loop then records nothing more.
TEST_F(ResultsWindowTest, AGameDealtWhileTheLastOneEndsIsCountedOnce)
{
    OpenGameWindow();
    UseStatsDialog();
    platform::SetCalendarSecondsOverride(Seed);
    Expect(MsgAnswer::Yes);
    Expect(MsgAnswer::Ok);
    std::vector<std::function<void()>> steps = {[this] {
        QTimer::singleShot(0, form.get(), [this] { tests::Control<QAction>(*form, "FinishGame1")->trigger(); });
        QTimer::singleShot(0, form.get(), [this] { tests::Control<QAction>(*form, "NewGame1")->trigger(); });
    }};
    for (auto& step : StuckSteps())
        steps.push_back(step);
    PlaySteps(steps);

    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "End the current game ?");
    EXPECT_EQ(messages[1].text, " No move left. Game finished.");
    EXPECT_EQ(form->Session().Flags().SessionLost, 2);
    ExpectStored(0, 2, 2, 0, 2);
    EXPECT_EQ(statsOpened.size(), 1u);
}

// "&Play Again" on the statistics' history during a game: the dialog
// closes, "End the current game ?" comes, and Yes counts the game as lost
// and deals the game's number on the table.
TEST_F(ResultsWindowTest, PlayAgainFromTheHistoryEndsTheGameAndDealsItsNumber)
{
    ASSERT_FALSE(stats1::AppendToHistory(history.FilePath(),
                                         {QDateTime::fromSecsSinceEpoch(Seed - 86400), Earlier, true, 200, 90}));
    OpenGameWindow();
    UseStatsDialog(false);
    platform::SetCalendarSecondsOverride(Seed);
    bool dialogClosed = false;
    Expect(MsgAnswer::Yes);
    PlaySteps({
        [this, &dialogClosed] {
            QTimer::singleShot(0, stats.get(), [this] {
                ASSERT_TRUE(QTest::qWaitForWindowExposed(stats.get()));
                stats->Pages()->setCurrentWidget(stats->History());
                ASSERT_EQ(stats->History()->SelectedDeal(), Earlier);
                QTest::mouseClick(tests::Control<QPushButton>(*stats, "PlayAgainBtn"), Qt::LeftButton);
            });
            tests::Control<QAction>(*form, "GameStats1")->trigger();
            // Closed before the question: the box comes over the table.
            dialogClosed = !stats->isVisible() && messages.empty();
        },
        [this] {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, "End the current game ?");
            EXPECT_EQ(messages[0].caption, " Game Control");
            EXPECT_EQ(messages[0].owner, form.get());
            EXPECT_EQ(form->Session().LastDeal(), Earlier);
            EXPECT_TRUE(table().GameRunning);
            EXPECT_EQ(form->StatusText(StatusPanel::Left), " Number of Cards left:  52");
        },
    });
    EXPECT_TRUE(dialogClosed);
    EXPECT_EQ(Stored().GamesLost, 2) << "the game ended for it, and the one ended after the steps";
    const std::vector<stats1::FinishedGame> games = History();
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[1].deal, Seed);
    EXPECT_FALSE(games[1].won);
    EXPECT_EQ(games[2].deal, Earlier);
}
