// SPDX-License-Identifier: GPL-3.0-or-later
// "Speed Control": the slider from slow (1) to fast (10), recorded by OK
// when it was moved.
#include "tests/Pref2/pref_dlg1_fixture.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace {

using game2::SettingsStore;
using Names = std::vector<std::string>;
using Values = std::map<std::string, std::string>;

constexpr int StoredSpeed = 3; // see PrefsFile

class SpeedControlTest : public PrefDlgTest {
protected:
    void SetUp() override
    {
        PrefDlgTest::SetUp();
        ClickTab(SpeedTab);
        ASSERT_EQ(CurrentTab(), SpeedTab);
    }

    // The player takes the slider with the keyboard and presses `keys`.
    void MoveSlider(std::initializer_list<Qt::Key> keys) const
    {
        Slider()->setFocus(Qt::TabFocusReason);
        for (Qt::Key key : keys)
            QTest::keyClick(Slider(), key);
    }
};

TEST_F(SpeedControlTest, TheTabShowsTheStoredSpeed)
{
    EXPECT_EQ(Status(), "Current adjustment shown.");
    EXPECT_EQ(Slider()->value(), StoredSpeed);
}

// OK on an unmoved slider writes nothing and moves on after one second,
// from the last tab round to the first.
TEST_F(SpeedControlTest, AnUnmovedSliderIsLeftUnchanged)
{
    Click(Ok());
    EXPECT_EQ(Status(), "Value left unchanged");
    EXPECT_TRUE(SettingsStore::WriteLog().empty());
    EXPECT_TRUE(ChangedValues().empty());
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(host.fields.SpeedSlider, StoredSpeed);

    EXPECT_EQ(FireTimer(), 1000);
    EXPECT_EQ(CurrentTab(), DisplayTab);
    EXPECT_EQ(Status(), "Current setting of display options");
}

// A new position is stored as "SpeedSlider" alone; the card flights pause
// 11 - speed per step from now on.
TEST_F(SpeedControlTest, ANewPositionIsRecordedWithItsMoveDelay)
{
    struct Case {
        std::initializer_list<Qt::Key> keys;
        int speed;
        int moveDelay;
    };
    const Case cases[] = {
        {{Qt::Key_End}, 10, 1},
        {{Qt::Key_Home}, 1, 10},
        {{Qt::Key_Right, Qt::Key_Right}, 5, 6},
        {{Qt::Key_Left}, 2, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Open(PrefsFile());
        ClickTab(SpeedTab);
        MoveSlider(c.keys);
        ASSERT_EQ(Slider()->value(), c.speed);
        EXPECT_EQ(host.fields.SpeedSlider, StoredSpeed) << "moving records nothing";
        Click(Ok());

        EXPECT_EQ(Status(), "New value recorded in Registry");
        EXPECT_EQ(host.fields.SpeedSlider, c.speed);
        EXPECT_EQ(host.calls, (Names{"MoveDelay " + std::to_string(c.moveDelay), "PrefsChanged"}));
        EXPECT_EQ(LoggedNames(), (Names{"SpeedSlider"}));
        EXPECT_EQ(ChangedValues(), (Values{{"SpeedSlider", std::to_string(c.speed)}}));

        EXPECT_EQ(FireTimer(), 2000);
        EXPECT_EQ(CurrentTab(), DisplayTab);
    }
}

// A position not recorded is forgotten: the tab shows the stored speed
// again when it is opened again.
TEST_F(SpeedControlTest, OpeningTheTabAgainShowsTheSpeedInMemory)
{
    MoveSlider({Qt::Key_End});
    ClickTab(DisplayTab);
    ClickTab(SpeedTab);
    EXPECT_EQ(Slider()->value(), StoredSpeed);
    EXPECT_TRUE(SettingsStore::WriteLog().empty());
}

// Moving the slider back to where it was is no change.
TEST_F(SpeedControlTest, MovingBackAndForthIsNoChange)
{
    MoveSlider({Qt::Key_Right, Qt::Key_Left});
    Click(Ok());
    EXPECT_EQ(Status(), "Value left unchanged");
    EXPECT_TRUE(SettingsStore::WriteLog().empty());
}

// Clicking on the slider takes it there from the speed shown.
TEST_F(SpeedControlTest, AClickBesideTheHandleMovesTheSliderFromTheSpeedShown)
{
    QSlider* slider = Slider();
    QStyleOptionSlider opt;
    opt.initFrom(slider);
    opt.orientation = slider->orientation();
    opt.minimum = slider->minimum();
    opt.maximum = slider->maximum();
    opt.sliderPosition = opt.sliderValue = slider->value();
    opt.tickPosition = slider->tickPosition();
    opt.tickInterval = slider->tickInterval();
    opt.subControls = QStyle::SC_All;
    const QRect groove = slider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, slider);
    ASSERT_FALSE(groove.isEmpty());
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(groove.right() - 2, groove.center().y()));
    EXPECT_GT(slider->value(), StoredSpeed);
    const int clicked = slider->value();
    Click(Ok());
    EXPECT_EQ(host.fields.SpeedSlider, clicked);
    EXPECT_EQ(ChangedValues(), (Values{{"SpeedSlider", std::to_string(clicked)}}));
}

} // namespace
