// "&New game" and the square end-game button, through the real window.
#include "tests/game2/window_fixture.h"

#include "game2/core/deal.h"

#include <QPushButton>
#include <QTimer>

#include <array>

using game2::G;
using platform::MsgAnswer;

namespace {

// Every Column's cards, slot by slot.
std::array<std::vector<int>, game2::ColumnCount> Layout()
{
    std::array<std::vector<int>, game2::ColumnCount> layout;
    for (int k = 0; k < game2::ColumnCount; ++k)
        for (int s = 0; s < game2::ColumnSlots && G.Columns[k].occupied[s]; ++s)
            layout[k].push_back(G.Columns[k].card[s]);
    return layout;
}

} // namespace

class DealWindowTest : public WindowTest {
protected:
    void NewGame()
    {
        form->NewGame1->trigger();
        QApplication::processEvents();
    }

    void EndWithButton() { QTest::mouseClick(form->BitBtn1, Qt::LeftButton); }
};

TEST_F(DealWindowTest, NewGameDealsTheClockSecondsLayoutAndShowsIt)
{
    OpenWindow();
    RunIdle();
    platform::SetCalendarSecondsOverride(1765500000);
    NewGame();
    EXPECT_TRUE(G.GameRunning);
    EXPECT_TRUE(G.GameDealt);
    EXPECT_EQ(G.CardsLeft, 52);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone once the table shows";
    EXPECT_EQ(form->StatusText(0), " Number of Cards left:  52");
    EXPECT_EQ(form->StatusText(1), "Game started at " + platform::LongTimeText(0.5) + " hrs.");
    EXPECT_TRUE(form->Timer1->isActive());
    const auto dealt = Layout();
    for (int k = 0; k < game2::ColumnCount; ++k)
        EXPECT_EQ(dealt[k].size(), k < 4 ? 7u : 6u) << k;

    // The same seed dealt by the core gives the same table.
    game2::RandomSeed(1765500000u);
    ASSERT_TRUE(game2::ShuffleCards());
    for (int i = 0; i < 52; ++i)
        EXPECT_EQ(dealt[i % 8][i / 8], G.DealOrder[i]) << i;

    // The last card of Column 3 is on the window, face up.
    const int x = G.Columns[3].x[6], y = G.Columns[3].y[6];
    EXPECT_EQ(form->WindowImage.pixelColor(x + 36, y + 90), QColor(Qt::white));
    EXPECT_TRUE(messages.empty());
}

TEST_F(DealWindowTest, SecondNewGameIsRefusedAndLeavesTheGame)
{
    OpenWindow();
    NewGame();
    const auto before = Layout();
    platform::SetCalendarSecondsOverride(99);
    Expect(MsgAnswer::Ok);
    NewGame();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Current game not finished yet.");
    EXPECT_EQ(messages[0].caption, " New Game Selection");
    EXPECT_EQ(messages[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(Layout(), before);
}

TEST_F(DealWindowTest, DealsInTheSameSecondAreAlike)
{
    OpenWindow();
    NewGame();
    const auto first = Layout();
    Expect(MsgAnswer::Yes);
    EndWithButton();
    NewGame();
    EXPECT_EQ(Layout(), first);
}

TEST_F(DealWindowTest, EndGameButtonAsksDuringAGameAndClearsOnYes)
{
    OpenWindow();
    NewGame();
    const auto dealt = Layout();

    Expect(MsgAnswer::No);
    EndWithButton();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "End the current game ?");
    EXPECT_EQ(messages[0].caption, " Game Control");
    EXPECT_EQ(messages[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_TRUE(G.GameRunning);
    EXPECT_EQ(Layout(), dealt);

    Expect(MsgAnswer::Yes);
    EndWithButton();
    EXPECT_FALSE(G.GameRunning);
    EXPECT_FALSE(G.GameDealt);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(game2::CountEmptyColumns(), 8);
    // The table is empty on the window too.
    const int x = game2::ColumnX(0), y = game2::SlotY(0);
    EXPECT_EQ(form->WindowImage.pixelColor(x + 36, y + 40), QColor(0, 153, 0));

    // Without a game the button asks nothing and a new game can start.
    EndWithButton();
    EXPECT_EQ(messages.size(), 2u);
    NewGame();
    EXPECT_TRUE(G.GameRunning);
}

TEST_F(DealWindowTest, SidePictureFailureIsToldAndTheGameGoesOn)
{
    OpenWindow();
    G.ShowPicture = true;
    G.SWBmpPath.clear();
    Expect(MsgAnswer::Ok);
    NewGame();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Unable to load side-window Bitmap.");
    EXPECT_EQ(messages[0].caption, " Load Error");
    EXPECT_EQ(messages[0].icon, platform::MsgIcon::Error);
    EXPECT_TRUE(G.GameRunning);
}
