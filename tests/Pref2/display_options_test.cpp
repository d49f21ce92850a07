// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the dialog, its return to "Display Options" on every activation,
// and the display options: acting at once, recorded by OK.
#include "tests/Pref2/pref_dlg1_fixture.h"

#include <QWidget>

namespace {

using game2::SettingsStore;
using game2::test::ReplaceLine;
using Names = std::vector<std::string>;
using Values = std::map<std::string, std::string>;

struct Shown {
    bool playingTime, transferInfo, details, picture;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s)
{
    return out << "{time " << s.playingTime << ", transfer " << s.transferInfo << ", details " << s.details
               << ", picture " << s.picture << "}";
}

class DisplayTest : public PrefDlgTest {
protected:
    Shown ShownOptions() const
    {
        return {Get<QRadioButton>("RadioButton1")->isChecked(), Get<QRadioButton>("RadioButton2")->isChecked(),
                Get<QCheckBox>("CheckBox1")->isChecked(), Get<QCheckBox>("CheckBox2")->isChecked()};
    }
    Shown InMemory() const
    {
        const game2::SettingsFields& f = host.fields;
        return {f.TimeDisplay, f.TransferInfo, f.TransferDetails, f.ShowPicture};
    }
};

// The settings file of these tests: the playing time shown, transfer
// details and side picture on (see PrefsFile).
TEST_F(DisplayTest, OpeningPlacesTheDialogAndShowsTheCurrentDisplayOptions)
{
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->isActiveWindow());
    EXPECT_EQ(dlg->pos(), QPoint(130, 200));
    EXPECT_EQ(Label("Label4")->width(), 276);
    EXPECT_EQ(CurrentTab(), DisplayTab);
    EXPECT_EQ(Status(), "Current setting of display options");
    EXPECT_EQ(ShownOptions(), (Shown{true, false, true, true}));
    EXPECT_TRUE(SettingsStore::WriteLog().empty());
    EXPECT_TRUE(host.calls.empty());
}

// The card table hides the dialog whenever it is activated; "&Preferences"
// brings it back at its place, on "Display Options", with the settings as
// they are now.
TEST_F(DisplayTest, ReopeningStartsAgainOnDisplayOptionsWithTheSettingsAsTheyAreNow)
{
    ClickTab(SpeedTab);
    ASSERT_EQ(CurrentTab(), SpeedTab);
    QWidget table;
    table.resize(600, 400);
    table.show();
    table.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&table));
    dlg->hide();
    dlg->move(300, 40);
    Label("Label4")->resize(120, Label("Label4")->height());
    host.fields.TimeDisplay = false;
    host.fields.TransferInfo = true;
    host.fields.TransferDetails = false;

    dlg->OpenFromMenu();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->pos(), QPoint(130, 200));
    EXPECT_EQ(Label("Label4")->width(), 276);
    EXPECT_EQ(CurrentTab(), DisplayTab);
    EXPECT_EQ(Status(), "Current setting of display options");
    EXPECT_EQ(ShownOptions(), (Shown{false, true, false, true}));
}

// Coming back from another window counts as an activation too.
TEST_F(DisplayTest, ReturningFromAnotherWindowShowsDisplayOptionsAgain)
{
    ClickTab(SuitTab);
    ASSERT_EQ(CurrentTab(), SuitTab);
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(CurrentTab(), SuitTab) << "leaving the dialog changes nothing";

    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    EXPECT_EQ(CurrentTab(), DisplayTab);
    EXPECT_EQ(Status(), "Current setting of display options");
}

// The status bar reports either the playing time or the transfers: when
// both are stored as on, the dialog shows the playing time alone and turns
// the transfer reports off in memory, without writing anything.
TEST_F(DisplayTest, ActivationShowsAtMostOneStatusBarReport)
{
    struct Case {
        int timeDisplay, transferInfo;
        Shown shown;
        bool transferInfoAfter;
    };
    const Case cases[] = {
        {1, 1, {true, false, false, false}, false}, {1, 0, {true, false, false, false}, false},
        {0, 1, {false, true, false, false}, true},  {0, 0, {false, false, false, false}, false},
        {7, 1, {true, false, false, false}, false}, // any nonzero value is on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.timeDisplay << " " << c.transferInfo);
        QByteArray file = ReplaceLine(PrefsFile(), "TimeDisplay", "TimeDisplay=" + QByteArray::number(c.timeDisplay));
        file = ReplaceLine(file, "TransferInfo", "TransferInfo=" + QByteArray::number(c.transferInfo));
        file = ReplaceLine(file, "TransferDetails", "TransferDetails=0");
        file = ReplaceLine(file, "ShowPicture", "ShowPicture=0");
        Open(file);
        EXPECT_EQ(ShownOptions(), c.shown);
        EXPECT_EQ(host.fields.TimeDisplay, c.timeDisplay != 0);
        EXPECT_EQ(host.fields.TransferInfo, c.transferInfoAfter);
        EXPECT_TRUE(SettingsStore::WriteLog().empty());
        EXPECT_TRUE(ChangedValues().empty());
    }
}

// Each click changes the setting in memory at once (the running game sees
// it); nothing is written and the card table is told nothing.
TEST_F(DisplayTest, ClicksActAtOnceWithoutRecording)
{
    Click(Get<QRadioButton>("RadioButton2"));
    EXPECT_EQ(InMemory(), (Shown{false, true, true, true}));
    EXPECT_EQ(ShownOptions(), InMemory());
    Click(Get<QCheckBox>("CheckBox1"));
    EXPECT_EQ(InMemory(), (Shown{false, true, false, true}));
    Click(Get<QCheckBox>("CheckBox2"));
    EXPECT_EQ(InMemory(), (Shown{false, true, false, false}));
    Click(Get<QRadioButton>("RadioButton1"));
    EXPECT_EQ(InMemory(), (Shown{true, false, false, false}));
    EXPECT_EQ(ShownOptions(), InMemory());
    Click(Get<QCheckBox>("CheckBox2"));
    EXPECT_EQ(InMemory(), (Shown{true, false, false, true}));

    EXPECT_TRUE(SettingsStore::WriteLog().empty());
    EXPECT_TRUE(ChangedValues().empty());
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(dlg->Timer1()->isActive());
    EXPECT_EQ(Status(), "Current setting of display options");
}

// OK writes the four display flags, and nothing else, as 1 or 0 (a stored
// 5 is written back as 1), tells the card table, and moves on to the path
// tab after two seconds.
TEST_F(DisplayTest, OkRecordsTheFourFlagsAloneAndMovesOnToThePathTab)
{
    Open(ReplaceLine(PrefsFile(), "TransferDetails", "TransferDetails=5"));
    Click(Get<QRadioButton>("RadioButton2"));
    Click(Get<QCheckBox>("CheckBox2"));
    Click(Ok());

    EXPECT_EQ(LoggedNames(), (Names{"TimeDisplay", "TransferInfo", "TransferDetails", "ShowPicture"}));
    EXPECT_EQ(ChangedValues(),
              (Values{{"TimeDisplay", "0"}, {"TransferInfo", "1"}, {"TransferDetails", "1"}, {"ShowPicture", "0"}}));
    EXPECT_EQ(host.calls, (Names{"DetailsShown 1", "DeepestSlot 0", "PrefsChanged"}));
    EXPECT_EQ(Status(), "Display Options recorded in Registry");
    EXPECT_EQ(CurrentTab(), DisplayTab);
    EXPECT_TRUE(dlg->AdvancePage());

    EXPECT_EQ(FireTimer(), 2000);
    EXPECT_EQ(CurrentTab(), PathTab);
    EXPECT_FALSE(dlg->Timer1()->isActive());
    EXPECT_EQ(dlg->StatusDelay(), 500);
}

TEST_F(DisplayTest, DetailsPanelFollowsTheRecordedSetting)
{
    Click(Get<QCheckBox>("CheckBox1")); // off
    Click(Ok());
    EXPECT_EQ(host.calls, (Names{"DetailsShown 0", "DeepestSlot 0", "PrefsChanged"}));
    EXPECT_EQ(ChangedValues(), (Values{{"TransferDetails", "0"}}));
}

} // namespace
