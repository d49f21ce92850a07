// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file that cannot be written: every recording reports the
// store's message in a box, keeps the new values in memory, skips the rest
// of its work and leaves the dialog working.
#include "tests/Pref2/pref_dlg1_fixture.h"

#include "platform/application.h"

#include <array>

namespace {

using Names = std::vector<std::string>;

// Adds one check to the shared fixture: the single box a failed recording must have shown.
class StoreFailureTest : public PrefDlgTest {
protected:
    void ExpectStoreMessage(const char* valueName) const
    {
        // The ASSERT only leaves this helper, but it keeps front() from being read on an empty
        // list.
        ASSERT_EQ(messages.size(), 1u);
        const platform::MessageRecord& box = messages.front();
        EXPECT_EQ(box.text, QString("Failed to set data for '%1'").arg(valueName));
        EXPECT_EQ(box.caption, platform::ApplicationTitle);
        EXPECT_EQ(box.icon, platform::MsgIcon::Error);
        EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
        EXPECT_EQ(box.owner, dlg.get());
    }
};

TEST_F(StoreFailureTest, DisplayOptionsStayInMemoryAndTheDialogStays)
{
    Click(Get<QRadioButton>("RadioButton2"));
    Click(Get<QCheckBox>("CheckBox1"));
    // The store is blocked only after the clicks, so the choices are made as usual and only OK's
    // writing fails; expectedMessages is set before OK so the responder does not fail the test.
    BlockTheStore();
    expectedMessages = 1;
    Click(Ok());

    // TimeDisplay is the first value written, and the failure skips the rest, so exactly one box
    // comes.
    ExpectStoreMessage("TimeDisplay");
    EXPECT_FALSE(host.fields.TimeDisplay);
    EXPECT_TRUE(host.fields.TransferInfo);
    EXPECT_FALSE(host.fields.TransferDetails);
    EXPECT_TRUE(host.calls.empty()) << "nothing recorded, nothing for the game loop";
    EXPECT_EQ(Status(), "Current setting of display options");
    EXPECT_FALSE(dlg->Timer1()->isActive());
    EXPECT_EQ(CurrentTab(), DisplayTab);
    // The status delay stays at 500 ms, the value that, in the suit tests, goes with an OK that
    // recorded nothing.
    EXPECT_EQ(dlg->StatusDelay(), 500);
}

TEST_F(StoreFailureTest, ANewSuitOrderStaysInMemory)
{
    ClickTab(SuitTab);
    // Button k is suit k - 1, so these presses give the order 1, 0, 3, 2.
    PressSuits({2, 1, 4, 3});
    BlockTheStore();
    expectedMessages = 1;
    Click(Ok());

    // The first of the four "PileSuit" values fails, and the other three are not tried.
    ExpectStoreMessage("PileSuit 0");
    const int* suits = host.fields.PileSuit;
    EXPECT_EQ((std::array<int, 4>{suits[0], suits[1], suits[2], suits[3]}), (std::array<int, 4>{1, 0, 3, 2}));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(Status(), "Assignment of suits to piles.");
    // The label stays green because the entry is not cleared after the failure.
    EXPECT_EQ(Background("Label7"), QColor(0, 255, 0));
    EXPECT_FALSE(dlg->Timer1()->isActive());
    EXPECT_EQ(CurrentTab(), SuitTab);
}

TEST_F(StoreFailureTest, ANewSpeedStaysInMemoryWithItsMoveDelay)
{
    ClickTab(SpeedTab);
    Slider()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Slider(), Qt::Key_End);
    BlockTheStore();
    expectedMessages = 1;
    Click(Ok());

    ExpectStoreMessage("SpeedSlider");
    EXPECT_EQ(host.fields.SpeedSlider, 10);
    // End gives speed 10, so the move delay is 11 - 10 = 1; it is sent before the write, and
    // "PrefsChanged" is not sent.
    EXPECT_EQ(host.calls, (Names{"MoveDelay 1"}));
    EXPECT_EQ(Status(), "Current adjustment shown.");
    EXPECT_FALSE(dlg->Timer1()->isActive());
    EXPECT_EQ(CurrentTab(), SpeedTab);
}

// The path is recorded while the focus moves; its message follows as soon
// as the move is done. OK itself still does its part.
TEST_F(StoreFailureTest, ANewPathStaysInMemory)
{
    ClickTab(PathTab);
    QTest::keyClick(PathBox(), Qt::Key_End);
    QTest::keyClicks(PathBox(), ".old");
    BlockTheStore();
    expectedMessages = 1;
    Click(Ok());
    // The path's box follows the focus move, so it comes only once queued events run.
    QCoreApplication::processEvents();

    ExpectStoreMessage("SWBmpPath");
    EXPECT_EQ(host.fields.SWBmpPath, "/home/player/Pictures/side picture.bmp.old");
    EXPECT_FALSE(PathBox()->isModified());
    EXPECT_EQ(Status(), "Edit or confirm side-window Bitmap location");
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(dlg->Timer1()->isActive());
    EXPECT_EQ(FireTimer(), 2000);
    EXPECT_EQ(CurrentTab(), SuitTab);
}

// Once the file can be written again, the same OK records.
TEST_F(StoreFailureTest, TheDialogRecordsAgainWhenTheFileCanBeWritten)
{
    Click(Get<QRadioButton>("RadioButton2"));
    BlockTheStore();
    expectedMessages = 1;
    Click(Ok());
    ASSERT_EQ(messages.size(), 1u);

    // Points the store back at the test's own writable folder.
    UseConfigDir(ConfigDir());
    Click(Ok());
    EXPECT_EQ(Status(), "Display Options recorded in Registry");
    // The memory already held these from the failed OK; this OK writes them.
    EXPECT_EQ(ChangedValues(), (std::map<std::string, std::string>{{"TimeDisplay", "0"}, {"TransferInfo", "1"}}));
    EXPECT_EQ(host.calls, (Names{"DetailsShown 1", "DeepestSlot 0", "PrefsChanged"}));
    EXPECT_TRUE(dlg->Timer1()->isActive());
}

} // namespace
