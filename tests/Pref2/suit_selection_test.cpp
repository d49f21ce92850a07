// SPDX-License-Identifier: GPL-3.0-or-later
// "Suit Selection": the order of the suits on the four Piles, pressed on
// the suit buttons and recorded by OK when the four suits differ.
#include "tests/Pref2/pref_dlg1_fixture.h"

#include <array>

namespace {

using game2::SettingsStore;
using Names = std::vector<std::string>;
using Values = std::map<std::string, std::string>;
using Suits = std::array<int, 4>;

const QColor White(255, 255, 255);
const QColor Green(0, 255, 0);
const QColor Yellow(255, 255, 0);

// The stored order of PrefsFile: Pile 0 Clubs, 1 Diamonds, 2 Hearts, 3 Spades.
const Suits StoredSuits = {3, 1, 0, 2};

class SuitSelectionTest : public PrefDlgTest {
protected:
    void SetUp() override
    {
        PrefDlgTest::SetUp();
        ClickTab(SuitTab);
        ASSERT_EQ(CurrentTab(), SuitTab);
    }

    Suits PileSuits() const
    {
        const int* s = host.fields.PileSuit;
        return {s[0], s[1], s[2], s[3]};
    }

    void ExpectFreshEntry() const
    {
        EXPECT_EQ(Status(), "Assignment of suits to piles.");
        EXPECT_EQ(Label("Label7")->text(), " New order: 0000            ");
        EXPECT_EQ(Background("Label7"), White);
        EXPECT_EQ(dlg->OrderCount(), 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dlg->NewOrder(i), 0);
    }
};

TEST_F(SuitSelectionTest, TheTabShowsTheCurrentOrderAndAnEmptyNewOne)
{
    EXPECT_EQ(Label("Label6")->text(), " Current order: 4213            ");
    ExpectFreshEntry();
    // The white bands cover their texts, blanks included.
    for (const char* name : {"Label6", "Label7"}) {
        QLabel* label = Label(name);
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << name;
    }
}

// Each press adds its suit number and turns the label green; after the
// fourth, further presses are ignored. OK then stores the order (button k
// is suit k - 1) as "PileSuit 0" .. "PileSuit 3" alone.
TEST_F(SuitSelectionTest, FourDifferentSuitsAreRecorded)
{
    struct Case {
        std::vector<int> presses;
        const char* shown;
        Suits stored;
    };
    const Case cases[] = {
        {{2, 1, 4, 3}, " New order: 2143", {1, 0, 3, 2}},
        {{1, 2, 3, 4}, " New order: 1234", {0, 1, 2, 3}},
        {{4, 3, 2, 1, 1, 2}, " New order: 4321", {3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Open(PrefsFile());
        ClickTab(SuitTab);
        PressSuits(c.presses);
        EXPECT_EQ(Label("Label7")->text(), c.shown);
        EXPECT_EQ(Background("Label7"), Green);
        EXPECT_EQ(dlg->OrderCount(), 4);
        EXPECT_TRUE(SettingsStore::WriteLog().empty()) << "pressing records nothing";
        EXPECT_EQ(PileSuits(), StoredSuits);

        Click(Ok());
        EXPECT_EQ(Status(), "New Order recorded in Registry");
        EXPECT_EQ(Background("Label7"), White);
        EXPECT_EQ(PileSuits(), c.stored);
        EXPECT_EQ(LoggedNames(), (Names{"PileSuit 0", "PileSuit 1", "PileSuit 2", "PileSuit 3"}));
        const Values values = RawValues();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(values.at("PileSuit " + std::to_string(i)), std::to_string(c.stored[i]));
        for (const auto& [name, value] : ChangedValues())
            EXPECT_EQ(name.rfind("PileSuit ", 0), 0u) << "changed: " << name;
        EXPECT_EQ(host.calls, (Names{"PrefsChanged"}));
        EXPECT_TRUE(pauses.empty());

        EXPECT_EQ(FireTimer(), 2000);
        EXPECT_EQ(CurrentTab(), SpeedTab);
    }
}

TEST_F(SuitSelectionTest, TheNewOrderIsShownWhenTheTabIsOpenedAgain)
{
    PressSuits({2, 1, 4, 3});
    Click(Ok());
    FireTimer();
    ClickTab(SuitTab);
    EXPECT_EQ(Label("Label6")->text(), " Current order: 2143            ");
    ExpectFreshEntry();
}

// A suit pressed twice: the message stands on the status line with the
// label yellow for four seconds, in which the dialog does not respond;
// then a fresh, empty entry. Nothing is stored and the tab stays.
TEST_F(SuitSelectionTest, ARepeatedSuitIsRefusedAfterAFourSecondPause)
{
    const std::vector<int> wrong[] = {{1, 1, 2, 3}, {4, 4, 4, 4}, {1, 2, 3, 3}, {3, 1, 2, 1}};
    for (const std::vector<int>& presses : wrong) {
        SCOPED_TRACE(testing::PrintToString(presses));
        pauses.clear();
        QString statusDuringPause;
        QColor labelDuringPause;
        int tabDuringPause = -1;
        onPause = [&] {
            statusDuringPause = Status();
            labelDuringPause = Background("Label7");
            tabDuringPause = CurrentTab();
        };
        PressSuits(presses);
        Click(Ok());
        onPause = nullptr;

        EXPECT_EQ(pauses, std::vector<int>{4000});
        EXPECT_EQ(statusDuringPause, "Oh my God, try again. Incorrect selection.");
        EXPECT_EQ(labelDuringPause, Yellow);
        EXPECT_EQ(tabDuringPause, SuitTab);
        ExpectFreshEntry();
        EXPECT_EQ(PileSuits(), StoredSuits);
        EXPECT_TRUE(SettingsStore::WriteLog().empty());
        EXPECT_TRUE(ChangedValues().empty());
        EXPECT_TRUE(host.calls.empty());

        // The timer still runs out, but the dialog stays on the tab.
        EXPECT_EQ(FireTimer(), 500);
        EXPECT_EQ(CurrentTab(), SuitTab);
    }
    // The fresh entry takes a good order.
    PressSuits({2, 1, 4, 3});
    Click(Ok());
    EXPECT_EQ(Status(), "New Order recorded in Registry");
    EXPECT_EQ(PileSuits(), (Suits{1, 0, 3, 2}));
}

// Fewer than four presses: OK records nothing, says nothing and the dialog
// moves on as usual.
TEST_F(SuitSelectionTest, FewerThanFourPressesRecordNothing)
{
    const std::vector<int> partial[] = {{}, {3}, {3, 1, 2}, {2, 2}};
    for (const std::vector<int>& presses : partial) {
        SCOPED_TRACE(testing::PrintToString(presses));
        if (CurrentTab() != SuitTab)
            ClickTab(SuitTab);
        PressSuits(presses);
        Click(Ok());
        EXPECT_EQ(Status(), "Assignment of suits to piles.");
        EXPECT_TRUE(pauses.empty());
        EXPECT_TRUE(SettingsStore::WriteLog().empty());
        EXPECT_EQ(PileSuits(), StoredSuits);
        EXPECT_TRUE(host.calls.empty());
        EXPECT_EQ(FireTimer(), 500);
        EXPECT_EQ(CurrentTab(), SpeedTab);
    }
}

// The entry belongs to one visit of the suit buttons: when the focus comes
// back to them from outside the tab, the entry starts afresh.
TEST_F(SuitSelectionTest, ComingBackToTheButtonsStartsAFreshEntry)
{
    PressSuits({1, 2});
    EXPECT_EQ(dlg->OrderCount(), 2);
    ClickTab(SuitTab); // the focus goes to the tabs
    EXPECT_EQ(dlg->OrderCount(), 2);
    EXPECT_TRUE(dlg->AdvancePage());
    PressSuits({3});
    EXPECT_EQ(Label("Label7")->text(), " New order: 3000");
    EXPECT_EQ(dlg->OrderCount(), 1);
    EXPECT_FALSE(dlg->AdvancePage());
}

// The message and the yellow label are on screen before the dialog stands
// still: both have been painted when the pause begins.
TEST_F(SuitSelectionTest, TheRefusalIsPaintedBeforeThePause)
{
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    };
    PaintCounter statusPaints, labelPaints;
    Get<QStatusBar>("StatusBar1")->installEventFilter(&statusPaints);
    Label("Label7")->installEventFilter(&labelPaints);
    PressSuits({1, 1, 2, 3});
    QCoreApplication::processEvents();
    statusPaints.paints = labelPaints.paints = 0;
    int statusPaintsAtPause = -1, labelPaintsAtPause = -1;
    onPause = [&] {
        statusPaintsAtPause = statusPaints.paints;
        labelPaintsAtPause = labelPaints.paints;
    };
    Click(Ok());
    EXPECT_GT(statusPaintsAtPause, 0);
    EXPECT_GT(labelPaintsAtPause, 0);
}

// Another window taking the focus is not the focus leaving the tab: the
// entry stands as it was.
TEST_F(SuitSelectionTest, AnotherWindowTakingTheFocusDoesNotLeaveTheTab)
{
    PressSuits({4, 1});
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(dlg->AdvancePage());
    EXPECT_EQ(dlg->OrderCount(), 2);
    EXPECT_EQ(Label("Label7")->text(), " New order: 4100");
}

// The keyboard presses a focused suit button as the mouse does.
TEST_F(SuitSelectionTest, SpacePressesTheFocusedButton)
{
    SuitButton(4)->setFocus();
    QTest::keyClick(SuitButton(4), Qt::Key_Space);
    SuitButton(2)->setFocus();
    QTest::keyClick(SuitButton(2), Qt::Key_Space);
    EXPECT_EQ(Label("Label7")->text(), " New order: 4200");
}

} // namespace
