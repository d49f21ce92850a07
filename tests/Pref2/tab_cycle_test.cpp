// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog's walk through its tabs: OK, the status line standing for a
// while, then the next tab, round from "Speed Control" to "Display Options".
#include "tests/Pref2/pref_dlg1_fixture.h"

namespace {

using game2::SettingsStore;
using Names = std::vector<std::string>;

using TabCycleTest = PrefDlgTest;

// OK on each tab in turn, changing nothing: every tab says what it did,
// stands for its own time and hands over to the next; only the display
// options are written.
TEST_F(TabCycleTest, OkOnEveryTabWalksRoundAllFour)
{
    struct Step {
        Tab tab;
        const char* afterOk;
        int delay;
        const char* nextStatus;
    };
    const Step steps[] = {
        {DisplayTab, "Display Options recorded in Registry", 2000, "Edit or confirm side-window Bitmap location"},
        {PathTab, "No modification recorded", 1600, "Assignment of suits to piles."},
        {SuitTab, "Assignment of suits to piles.", 500, "Current adjustment shown."},
        {SpeedTab, "Value left unchanged", 1000, "Current setting of display options"},
        {DisplayTab, "Display Options recorded in Registry", 2000, "Edit or confirm side-window Bitmap location"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(Pages()->tabText(step.tab).toStdString());
        ASSERT_EQ(CurrentTab(), step.tab);
        Click(Ok());
        EXPECT_EQ(Status(), step.afterOk);
        EXPECT_EQ(CurrentTab(), step.tab) << "the status line stands first";
        EXPECT_EQ(FireTimer(), step.delay);
        EXPECT_EQ(CurrentTab(), (step.tab + 1) % 4);
        EXPECT_EQ(Status(), step.nextStatus);
        EXPECT_FALSE(dlg->Timer1()->isActive());
        EXPECT_EQ(dlg->StatusDelay(), 500);
    }
    EXPECT_EQ(LoggedNames(),
              (Names{"TimeDisplay", "TransferInfo", "TransferDetails", "ShowPicture", "TimeDisplay", "TransferInfo",
                     "TransferDetails", "ShowPicture"}));
    EXPECT_TRUE(ChangedValues().empty()) << "the same values written back";
}

// The timer starts only from OK, and fires once.
TEST_F(TabCycleTest, TheTimerRunsOnlyAfterOk)
{
    for (int tab : {PathTab, SuitTab, SpeedTab, DisplayTab}) {
        ClickTab(tab);
        EXPECT_FALSE(dlg->Timer1()->isActive());
    }
    Click(Ok());
    EXPECT_TRUE(dlg->Timer1()->isActive());
    FireTimer();
    EXPECT_FALSE(dlg->Timer1()->isActive());
    EXPECT_EQ(FireTimer(), 0);
    EXPECT_EQ(CurrentTab(), PathTab);
}

// Switching tabs by hand gives each tab its own status text.
TEST_F(TabCycleTest, EachTabSaysWhatItShows)
{
    const std::pair<Tab, const char*> tabs[] = {
        {SpeedTab, "Current adjustment shown."},
        {SuitTab, "Assignment of suits to piles."},
        {PathTab, "Edit or confirm side-window Bitmap location"},
        {DisplayTab, "Current setting of display options"},
    };
    for (const auto& [tab, status] : tabs) {
        ClickTab(tab);
        EXPECT_EQ(CurrentTab(), tab);
        EXPECT_EQ(Status(), status);
    }
    EXPECT_TRUE(SettingsStore::WriteLog().empty());
}

} // namespace
