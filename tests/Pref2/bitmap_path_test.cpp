// SPDX-License-Identifier: GPL-3.0-or-later
// "Bitmap Path Info": the fitting picture size, the path box, and the path
// recorded when the focus leaves the box after it was changed.
#include "tests/Pref2/pref_dlg1_fixture.h"

namespace {

using game2::SettingsStore;
using Names = std::vector<std::string>;
using Values = std::map<std::string, std::string>;

const char* const StoredPath = "/home/player/Pictures/side picture.bmp"; // see PrefsFile

class BitmapPathTest : public PrefDlgTest {
protected:
    void SetUp() override
    {
        PrefDlgTest::SetUp();
        ClickTab(PathTab);
        ASSERT_EQ(CurrentTab(), PathTab);
    }

    // Replaces the box's text by typing, as the player does.
    void TypePath(const QString& path) const
    {
        QTest::keyClick(PathBox(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(PathBox(), Qt::Key_Backspace);
        for (QChar ch : path) {
            if (ch.unicode() < 128)
                QTest::keyClick(PathBox(), ch.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, PathBox(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
};

TEST_F(BitmapPathTest, TheTabShowsTheStoredPathAndThePictureSizeThatFits)
{
    EXPECT_EQ(Status(), "Edit or confirm side-window Bitmap location");
    EXPECT_EQ(Label("Label4")->text(), " Picture Width = 605, Height = 912 pixels      ");
    EXPECT_EQ(PathBox()->text(), StoredPath);
    EXPECT_EQ(dlg->PathText(), StoredPath);
    EXPECT_TRUE(PathBox()->hasFocus());
    EXPECT_FALSE(PathBox()->isModified());
}

TEST_F(BitmapPathTest, PictureSizeFollowsTheSideArea)
{
    host.sideArea = QSize(349, 656);
    ClickTab(DisplayTab);
    ClickTab(PathTab);
    EXPECT_EQ(Label("Label4")->text(), " Picture Width = 349, Height = 656 pixels      ");
}

// The path shown is the one in memory when the tab is opened, not the one
// the box held before.
TEST_F(BitmapPathTest, OpeningTheTabAgainShowsThePathInMemory)
{
    TypePath("/typed/but/left.bmp");
    ClickTab(SuitTab); // leaves the box: recorded
    host.fields.SWBmpPath = "/elsewhere/now.bmp";
    ClickTab(PathTab);
    EXPECT_EQ(PathBox()->text(), "/elsewhere/now.bmp");
    EXPECT_EQ(dlg->PathText(), "/elsewhere/now.bmp");
    EXPECT_FALSE(PathBox()->isModified());
}

TEST_F(BitmapPathTest, LeavingTheBoxUntouchedRecordsNothing)
{
    Click(Ok()); // the press takes the focus from the box
    EXPECT_FALSE(PathBox()->hasFocus());
    EXPECT_EQ(Status(), "No modification recorded");
    EXPECT_TRUE(SettingsStore::WriteLog().empty());
    EXPECT_TRUE(ChangedValues().empty());
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(host.fields.SWBmpPath, StoredPath);

    EXPECT_EQ(FireTimer(), 1600);
    EXPECT_EQ(CurrentTab(), SuitTab);
    EXPECT_EQ(Status(), "Assignment of suits to piles.");
}

// Putting the same text back by hand still counts as a change.
TEST_F(BitmapPathTest, ATypedPathIsStoredWhenOkIsClicked)
{
    struct Case {
        const char* typed;
    };
    const Case cases[] = {{"/tmp/new side.bmp"}, {StoredPath}, {""}, {"C:\\Bilder\\Seite \u00e4.bmp"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SettingsStore::ClearWriteLog();
        host.calls.clear();
        if (CurrentTab() != PathTab)
            ClickTab(PathTab);
        TypePath(QString::fromUtf8(c.typed));
        EXPECT_TRUE(PathBox()->isModified());
        Click(Ok());

        EXPECT_EQ(Status(), "Modified text path stored in Registry");
        EXPECT_EQ(LoggedNames(), (Names{"SWBmpPath"}));
        EXPECT_EQ(RawValues()["SWBmpPath"], c.typed);
        EXPECT_EQ(host.fields.SWBmpPath, c.typed);
        EXPECT_FALSE(PathBox()->isModified());
        EXPECT_TRUE(host.calls.empty()) << "a new path is not a change for the game loop";
        for (const auto& [name, value] : ChangedValues())
            EXPECT_EQ(name, "SWBmpPath") << "changed: " << name;

        EXPECT_EQ(FireTimer(), 2000);
        EXPECT_EQ(CurrentTab(), SuitTab);
    }
}

// Enter presses OK but leaves the focus in the box: the dialog moves on when
// the timer fires, and only that tab change, taking the focus from the box,
// records the changed path.
TEST_F(BitmapPathTest, EnterInTheBoxPressesOkAndKeepsTheFocus)
{
    TypePath("/pictures/by enter.bmp");
    QTest::keyClick(PathBox(), Qt::Key_Return);
    EXPECT_TRUE(PathBox()->hasFocus());
    EXPECT_TRUE(dlg->Timer1()->isActive());
    EXPECT_EQ(Status(), "Edit or confirm side-window Bitmap location");
    EXPECT_TRUE(SettingsStore::WriteLog().empty());

    EXPECT_EQ(FireTimer(), 500);
    EXPECT_EQ(CurrentTab(), SuitTab);
    EXPECT_FALSE(PathBox()->hasFocus());
    EXPECT_EQ(LoggedNames(), (Names{"SWBmpPath"}));
    EXPECT_EQ(ChangedValues(), (Values{{"SWBmpPath", "/pictures/by enter.bmp"}}));
    EXPECT_EQ(Status(), "Assignment of suits to piles.");
    EXPECT_FALSE(dlg->Timer1()->isActive());
}

TEST_F(BitmapPathTest, EnterInTheUntouchedBoxRecordsNothing)
{
    QTest::keyClick(PathBox(), Qt::Key_Enter);
    EXPECT_TRUE(PathBox()->hasFocus());
    EXPECT_EQ(FireTimer(), 500);
    EXPECT_EQ(CurrentTab(), SuitTab);
    EXPECT_TRUE(SettingsStore::WriteLog().empty());
}

// Switching to another window and back neither leaves nor enters the box;
// the typing survives.
TEST_F(BitmapPathTest, AnotherWindowTakingTheFocusDoesNotLeaveTheBox)
{
    TypePath("/half/typed");
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(SettingsStore::WriteLog().empty());
    EXPECT_EQ(Status(), "Edit or confirm side-window Bitmap location");
    EXPECT_EQ(PathBox()->text(), "/half/typed");
    EXPECT_TRUE(PathBox()->isModified());
}

// Back from another window the dialog shows "Display Options" again, which
// takes the focus from the box: a changed path is recorded then.
TEST_F(BitmapPathTest, ReturningToTheDialogLeavesTheBox)
{
    TypePath("/typed/before/leaving.bmp");
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    EXPECT_EQ(CurrentTab(), DisplayTab);
    EXPECT_EQ(ChangedValues(), (Values{{"SWBmpPath", "/typed/before/leaving.bmp"}}));
    EXPECT_EQ(Status(), "Current setting of display options");
    EXPECT_FALSE(PathBox()->hasFocus());
}

} // namespace
