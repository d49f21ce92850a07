// SPDX-License-Identifier: GPL-3.0-or-later
// "&New game" and the square end-game button, through the real window.
#include "tests/game2/window_fixture.h"
#include "tests/support/form_controls.h"

#include "game2/core/deal.h"
#include "game2/window/select_deal_dialog.h"
#include "tests/game2/game_fixture.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <array>

using platform::MsgAnswer;

class DealWindowTest : public WindowTest {
protected:
    // Every Column's cards, slot by slot.
    std::array<std::vector<int>, game2::ColumnCount> Layout()
    {
        const game2::Table& t = form->Session().Table();
        std::array<std::vector<int>, game2::ColumnCount> layout;
        for (int k = 0; k < game2::ColumnCount; ++k)
            for (int s = 0; s < game2::ColumnSlots && t.Columns[k].occupied[s]; ++s)
                layout[k].push_back(t.Columns[k].card[s]);
        return layout;
    }

    void EndWithButton() { QTest::mouseClick(tests::Control<QPushButton>(*form, "BitBtn1"), Qt::LeftButton); }

    // Shows the window made for `tarvola --deal 271828` and waits until that
    // deal is in play, then gives it up.
    void ExpectTheStartDealDealt()
    {
        form->SetStartDeal(271828);
        bool dealt = false;
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, form.get(),
                         [&] {
                             if (dealt || !form->Session().Table().GameRunning || form->Session().PassPending())
                                 return;
                             dealt = true;
                             QTimer::singleShot(0, form.get(), [&] {
                                 EXPECT_EQ(form->Session().LastDeal(), 271828u);
                                 EXPECT_EQ(tests::Control<QLabel>(*form, "DealLabel")->text(), "Deal 271828");
                                 form->Session().RecordLoss();
                             });
                         });
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_TRUE(tests::SpinUntil([&] { return dealt && !form->Session().Table().GameDealt; }));
    }
};

TEST_F(DealWindowTest, NewGameDealsTheClockSecondsLayoutAndShowsIt)
{
    OpenWindow();
    ASSERT_TRUE(tests::SpinUntil([this] { return form->TableArea()->CardLibraryLoaded(); }));
    platform::SetCalendarSecondsOverride(1765500000);
    PlayNewGame([&] {
        const game2::Table& t = form->Session().Table();
        EXPECT_TRUE(t.GameRunning);
        EXPECT_TRUE(t.GameDealt);
        EXPECT_EQ(t.CardsLeft, 52);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone once the table shows";
        EXPECT_EQ(form->StatusText(StatusPanel::Left), " Number of Cards left:  52");
        EXPECT_EQ(form->StatusText(StatusPanel::Centre), "Game started at " + platform::LongTimeText(0.5) + " hrs.");
        EXPECT_TRUE(tests::Control<QTimer>(*form, "Timer1")->isActive());
        const auto dealt = Layout();
        for (int k = 0; k < game2::ColumnCount; ++k)
            EXPECT_EQ(dealt[k].size(), k < 4 ? 7u : 6u) << k;

        // The same seed dealt by the core on a table of its own gives the
        // same layout.
        game2::Table own;
        game2::RandomSeed(own, 1765500000u);
        ASSERT_TRUE(game2::ShuffleCards(own));
        for (int i = 0; i < 52; ++i)
            EXPECT_EQ(dealt[i % 8][i / 8], own.DealOrder[i]) << i;

        // The last card of Column 4 is on the window, face up.
        const int x = t.Columns[3].x[6], y = t.Columns[3].y[6];
        EXPECT_EQ(form->TableArea()->WindowImage().pixelColor(x + 36, y + 90), QColor(Qt::white));
    });
    EXPECT_TRUE(messages.empty());
}

TEST_F(DealWindowTest, SecondNewGameIsRefusedAndLeavesTheGame)
{
    OpenWindow();
    PlayNewGame([&] {
        const auto before = Layout();
        platform::SetCalendarSecondsOverride(99);
        Expect(MsgAnswer::Ok);
        tests::Control<QAction>(*form, "NewGame1")->trigger();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Current game not finished yet.");
        EXPECT_EQ(messages[0].caption, " New Game Selection");
        EXPECT_EQ(messages[0].icon, platform::MsgIcon::Information);
        EXPECT_EQ(Layout(), before);
        EXPECT_TRUE(form->Session().Table().GameRunning);
    });
}

TEST_F(DealWindowTest, DealsInTheSameSecondAreAlike)
{
    OpenWindow();
    std::array<std::vector<int>, game2::ColumnCount> first;
    PlayNewGame([&] {
        first = Layout();
        Expect(MsgAnswer::Yes);
        EndWithButton();
        EXPECT_FALSE(form->Session().Table().GameDealt);
    });
    ASSERT_EQ(first[0].size(), 7u);
    PlayNewGame([&] { EXPECT_EQ(Layout(), first); });
}

TEST_F(DealWindowTest, EndGameButtonAsksDuringAGameAndClearsOnYes)
{
    OpenWindow();
    PlayNewGame([&] {
        const auto dealt = Layout();
        const game2::Table& t = form->Session().Table();

        Expect(MsgAnswer::No);
        EndWithButton();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "End the current game ?");
        EXPECT_EQ(messages[0].caption, " Game Control");
        EXPECT_EQ(messages[0].buttons, platform::MsgButtons::YesNo);
        EXPECT_TRUE(t.GameRunning);
        EXPECT_EQ(Layout(), dealt);

        Expect(MsgAnswer::Yes);
        EndWithButton();
        EXPECT_FALSE(t.GameRunning);
        EXPECT_FALSE(t.GameDealt);
        EXPECT_FALSE(tests::Control<QTimer>(*form, "Timer1")->isActive());
        EXPECT_EQ(game2::CountEmptyColumns(t), 8);
        // The table is empty on the window too.
        const game2::CardLayout& cards = form->Geometry().Cards;
        EXPECT_EQ(form->TableArea()->WindowImage().pixelColor(cards.ColumnX(0) + 36, cards.SlotY(0) + 40),
                  QColor(0, 153, 0));
    });
    ASSERT_EQ(messages.size(), 2u);

    // Without a game the button asks nothing and a new game can start.
    EndWithButton();
    EXPECT_EQ(messages.size(), 2u);
    PlayNewGame([&] { EXPECT_TRUE(form->Session().Table().GameRunning); });
}

TEST_F(DealWindowTest, SidePictureFailureIsToldAndTheGameGoesOn)
{
    OpenWindow();
    form->Settings().ShowPicture = true;
    form->Settings().SWBmpPath.clear();
    Expect(MsgAnswer::Ok);
    PlayNewGame([&] {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Unable to load side-window Bitmap.");
        EXPECT_EQ(messages[0].caption, " Load Error");
        EXPECT_EQ(messages[0].icon, platform::MsgIcon::Error);
        EXPECT_TRUE(form->Session().Table().GameRunning);
    });
}

// A game given up before any card went up leaves 52 as the count last
// shown; the next game shows its own count of 52 on its first pass all the
// same, over the times the end of the first game wrote there.
TEST_F(DealWindowTest, TheNextGameShowsItsCountOnItsFirstPass)
{
    OpenWindow();
    ASSERT_TRUE(tests::SpinUntil([this] { return form->TableArea()->CardLibraryLoaded(); }));
    PlayNewGame([&] { EXPECT_EQ(form->StatusText(StatusPanel::Left), " Number of Cards left:  52"); });
    ASSERT_FALSE(form->Session().Table().GameDealt);
    ASSERT_EQ(form->StatusText(StatusPanel::Left), "Game started at " + platform::LongTimeText(0.5) + " hrs.");
    PlayNewGame([&] { EXPECT_EQ(form->StatusText(StatusPanel::Left), " Number of Cards left:  52"); });
}

// "Select &Deal..." asks for a number in its small dialog and deals that
// number as "&New game" deals the clock's seconds; the window shows the
// deal's number while the game is dealt.
TEST_F(DealWindowTest, SelectDealDealsTheNumberTypedAndShowsIt)
{
    OpenWindow();
    ASSERT_TRUE(tests::SpinUntil([this] { return form->TableArea()->CardLibraryLoaded(); }));
    RunIdle();
    EXPECT_FALSE(tests::Control<QAction>(*form, "ReplayDeal1")->isEnabled())
        << "nothing to replay before the first deal";
    EXPECT_TRUE(tests::Control<QLabel>(*form, "DealLabel")->isHidden());
    bool asked = false;
    QTimer::singleShot(0, form.get(), [&] {
        auto* dialog = qobject_cast<TSelectDealDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        asked = true;
        EXPECT_EQ(dialog->windowTitle(), " Select Deal");
        QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        // Only numbers a deal can have: letters are not taken, a number past
        // the last deal leaves OK off.
        const struct {
            const char* typed;
            const char* kept;
            bool accepted;
        } entries[] = {{"x", "", false},
                       {"4294967296", "4294967296", false},
                       {"4294967295", "4294967295", true},
                       {"0", "0", true},
                       {"31337", "31337", true}};
        for (const auto& e : entries) {
            dialog->NumberEdit()->clear();
            QTest::keyClicks(dialog->NumberEdit(), e.typed);
            EXPECT_EQ(dialog->NumberEdit()->text(), e.kept) << e.typed;
            EXPECT_EQ(ok->isEnabled(), e.accepted) << e.typed;
        }
        QTest::keyClick(dialog->NumberEdit(), Qt::Key_Return);
    });
    PlayGameFrom(tests::Control<QAction>(*form, "SelectDeal1"), [&] {
        const game2::Table dealt = gametest::DealtTable(31337, form->Geometry().Cards);
        for (int k = 0; k < game2::ColumnCount; ++k)
            for (int s = 0; s < game2::ColumnSlots; ++s)
                EXPECT_EQ(form->Session().Table().Columns[k].card[s], dealt.Columns[k].card[s]) << k << "/" << s;
        EXPECT_FALSE(tests::Control<QLabel>(*form, "DealLabel")->isHidden());
        EXPECT_EQ(tests::Control<QLabel>(*form, "DealLabel")->text(), "Deal 31337");
        // While it is dealt, the command is refused as "&New game" is, and
        // asks nothing.
        Expect(MsgAnswer::Ok);
        tests::Control<QAction>(*form, "SelectDeal1")->trigger();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Current game not finished yet.");
        EXPECT_EQ(messages[0].caption, " New Game Selection");
    });
    EXPECT_TRUE(asked);
    EXPECT_TRUE(tests::Control<QLabel>(*form, "DealLabel")->isHidden());
    EXPECT_EQ(form->Session().LastDeal(), 31337u);
}

// "&Replay Deal" in a game asks first; Yes counts the game as lost once and
// deals its number again. Without a game it deals the last number again.
TEST_F(DealWindowTest, ReplayDealDealsTheSameNumberAgainAndCountsTheLossOnce)
{
    OpenWindow();
    ASSERT_TRUE(tests::SpinUntil([this] { return form->TableArea()->CardLibraryLoaded(); }));
    platform::SetCalendarSecondsOverride(4242);
    std::array<std::vector<int>, game2::ColumnCount> first;
    PlayNewGame([&] {
        first = Layout();
        platform::SetCalendarSecondsOverride(99); // a new game now would be another deal
        Expect(MsgAnswer::No);
        tests::Control<QAction>(*form, "ReplayDeal1")->trigger();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "End the current game and deal it again ?");
        EXPECT_EQ(messages[0].caption, " Game Control");
        EXPECT_EQ(messages[0].buttons, platform::MsgButtons::YesNo);
        EXPECT_TRUE(form->Session().Table().GameRunning);
        EXPECT_EQ(form->Settings().GamesLost, 0);

        // Yes: the loss is counted, and the same deal is played again (the
        // command returns once it is dealt; the fixture ends it).
        Expect(MsgAnswer::Yes);
        tests::Control<QAction>(*form, "ReplayDeal1")->trigger();
        EXPECT_TRUE(form->Session().Table().GameRunning);
        EXPECT_EQ(Layout(), first);
        EXPECT_EQ(form->Settings().GamesLost, 1);
        EXPECT_EQ(tests::Control<QLabel>(*form, "DealLabel")->text(), "Deal 4242");
    });
    EXPECT_EQ(form->Settings().GamesLost, 2) << "the game replayed, ended in the test, and the first one";

    // Without a game the last number is dealt again, without a question.
    messages.clear();
    PlayGameFrom(tests::Control<QAction>(*form, "ReplayDeal1"), [&] { EXPECT_EQ(Layout(), first); });
    EXPECT_TRUE(messages.empty());
}

// `tarvola --deal N` hands N to the window, which deals it as soon as the
// card pictures are loaded.
TEST_F(DealWindowTest, TheDealTheCommandLineAskedForIsDealtOnceThePicturesAreLoaded)
{
    form = std::make_unique<TForm1>();
    ExpectTheStartDealDealt();
}

// Without its card pictures the game still deals and plays: `tarvola
// --deal N` deals N once the failure has been told.
TEST_F(DealWindowTest, TheStartDealIsDealtWhenThePicturesCannotBeLoaded)
{
    form = std::make_unique<TForm1>();
    form->TableArea()->Pictures().SetLibrary("qivres1_absent.dll", {});
    for (int i = 0; i < 3; ++i)
        Expect(MsgAnswer::Ok);
    ExpectTheStartDealDealt();
    EXPECT_TRUE(form->TableArea()->CardLibraryFailed());
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].text, "Unable to load 'QivRes1.DLL'.");
}

// Pictures loaded before the window is on the screen: the deal waits for
// the window, so that the dealt cards are drawn where they can be seen.
TEST_F(DealWindowTest, TheStartDealWaitsUntilTheWindowIsOnTheScreen)
{
    form = std::make_unique<TForm1>();
    form->SetStartDeal(271828);
    form->LoadCardLibrary();
    ASSERT_TRUE(form->TableArea()->CardLibraryLoaded());
    QTest::qWait(100);
    EXPECT_FALSE(form->Session().LastDeal()) << "dealt on a window not on the screen";

    bool seen = false;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, form.get(), [&] {
        if (seen || !form->Session().Table().GameRunning || form->Session().PassPending())
            return;
        seen = true;
        QTimer::singleShot(0, form.get(), [&] {
            // The last card of Column 1 is on the screen, not the table green.
            const game2::Table& t = form->Session().Table();
            const int last = game2::LastSlot(t, 0);
            const QPoint middle(t.Columns[0].x[last] + 36, t.Columns[0].y[last] + 48);
            EXPECT_NE(form->TableArea()->WindowImage().pixel(middle) & 0xffffff, form->TableArea()->BackgroundColor());
            form->Session().RecordLoss();
        });
    });
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_TRUE(tests::SpinUntil([&] { return seen && !form->Session().Table().GameDealt; }));
    EXPECT_EQ(form->Session().LastDeal(), 271828u);
}
