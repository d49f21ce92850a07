// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences dialog meeting a running game: the display options and
// the speed changed in the dialog while a game runs reach the game on the
// loop's next pass after they are recorded (the Show button, "&Show Moves",
// the details panel), and the next card flight pauses by the new speed.
#include "tests/game2/game_fixture.h"
#include "tests/support/form_controls.h"

#include <QCheckBox>
#include <QSlider>
#include <QTabWidget>

using namespace gametest;
using platform::MsgAnswer;

class PrefsWindowTest : public GameTest {
protected:
    template <class T> T* Control(const char* name) const
    {
        T* widget = prefs->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            ADD_FAILURE() << "no " << name;
        return widget;
    }

    // Presses OK on tab `tab` of the dialog, and keeps it there: its own
    // timer, which would move it on a moment later, is stopped.
    void RecordTab(int tab)
    {
        QTabWidget* pages = Control<QTabWidget>("PageControl1");
        pages->setCurrentIndex(tab);
        QTest::mouseClick(Control<QPushButton>("Button1"), Qt::LeftButton);
        prefs->Timer1()->stop();
        pages->setCurrentIndex(0);
    }

    void ExpectShowOffered(bool offered)
    {
        EXPECT_EQ(tests::Control<QPushButton>(*form, "ShowBtn1")->isHidden(), !offered);
        EXPECT_EQ(tests::Control<QPushButton>(*form, "ShowBtn1")->isEnabled(), offered);
        EXPECT_EQ(tests::Control<QAction>(*form, "MoveShow1")->isEnabled(), offered);
        EXPECT_EQ(form->Session().Flags().ShowEnabled, offered);
    }

    void ExpectFlightSteps(std::size_t from, int sent, int stepPause)
    {
        const auto flights = Flights(from);
        ASSERT_EQ(static_cast<int>(flights.size()), sent);
        for (const auto& flight : flights) {
            EXPECT_EQ(flight.front(), 2);
            ASSERT_GE(flight.size(), 2u);
            for (std::size_t i = 1; i < flight.size(); ++i)
                EXPECT_EQ(flight[i], stepPause);
        }
    }
};

TEST_F(PrefsWindowTest, DisplayOptionsAndSpeedReachTheRunningGameOnTheNextPass)
{
    OpenGameWindow();
    UsePrefsDialog();
    const std::optional<Opening> opening = FindOpening(Cards());
    ASSERT_TRUE(opening);
    const int sent = static_cast<int>(opening->sentUp.size());
    platform::SetCalendarSecondsOverride(opening->seed);
    std::size_t flightsFrom = 0;
    PlaySteps({
        [&] {
            ExpectShowOffered(true);
            EXPECT_FALSE(form->Session().Panel().DetailsShown());
            tests::Control<QAction>(*form, "MoveShow1")->trigger();
            ASSERT_TRUE(form->Session().Flags().ShowMoves);

            // "&Preferences" brings the dialog; ticking the details box
            // changes the setting at once, but the game's panel choice only
            // when the options are recorded.
            tests::Control<QAction>(*form, "GamePref1")->trigger();
            ASSERT_TRUE(prefs->isVisible());
            EXPECT_EQ(prefs->pos(), QPoint(130, 200));
            ASSERT_FALSE(Control<QCheckBox>("CheckBox1")->isChecked());
            QTest::mouseClick(Control<QCheckBox>("CheckBox1"), Qt::LeftButton);
            EXPECT_TRUE(form->Settings().TransferDetails);
            EXPECT_FALSE(form->Session().Flags().PrefsChanged);
        },
        [&] {
            ExpectShowOffered(true);
            EXPECT_FALSE(form->Session().Panel().DetailsShown());
            EXPECT_TRUE(form->Session().Flags().ShowMoves);
            RecordTab(0);
            EXPECT_TRUE(form->Session().Flags().PrefsChanged);
            EXPECT_TRUE(form->Session().Panel().DetailsShown());
        },
        [&] {
            // The next pass applied the choice: no Show, no show-moves mode,
            // the details panel in use.
            EXPECT_FALSE(form->Session().Flags().PrefsChanged);
            ExpectShowOffered(false);
            EXPECT_FALSE(form->Session().Flags().ShowMoves);
            Press(OnLastCard(opening->from));
            Move(OnLastCard(opening->to));
            ASSERT_TRUE(PanelLine(6, 4));
            EXPECT_EQ(PanelLine(6, 4)->text, "Card Tranfer Info");
            Release(OnLastCard(opening->to));
        },
        [&] {
            // The default speed 8: steps of ScreenClass 2 x MoveDelay 3.
            ExpectFlightSteps(flightsFrom, sent, 6);
            QTest::mouseClick(tests::Control<QPushButton>(*form, "UndoBtn1"), Qt::LeftButton);
            ASSERT_EQ(table().CardsLeft, 52);

            QTest::mouseClick(Control<QCheckBox>("CheckBox1"), Qt::LeftButton);
            EXPECT_FALSE(form->Settings().TransferDetails);
            RecordTab(0);
            EXPECT_FALSE(form->Session().Panel().DetailsShown());
        },
        [&] {
            ExpectShowOffered(true);
            EXPECT_FALSE(form->Session().Flags().PrefsChanged);
            EXPECT_TRUE(tests::Control<QTimer>(*form, "Timer2")->isActive());
            EXPECT_EQ(tests::Control<QTimer>(*form, "Timer2")->interval(), 2000);
            EXPECT_TRUE(PanelBlankOnWindow());

            // Fastest speed: a flight step pauses 2 x 1 ms from now on.
            Control<QTabWidget>("PageControl1")->setCurrentIndex(3);
            Control<QSlider>("TrackBar1")->setValue(10);
            RecordTab(3);
            EXPECT_EQ(form->TableArea()->MoveDelay(), 1);
            EXPECT_EQ(form->Settings().SpeedSlider, 10);
            flightsFrom = pauses.size();
            Drag(OnLastCard(opening->from), OnLastCard(opening->to));
        },
        [&] {
            ExpectFlightSteps(flightsFrom, sent, 2);
            EXPECT_FALSE(form->Session().Flags().PrefsChanged);
            ExpectShowOffered(true);
        },
    });
    EXPECT_TRUE(messages.empty());
}

// A new suit order recorded during a game waits for the next deal: the
// running game's Piles keep the suits they were dealt with (an Ace may
// already lie on one), and the next deal lays the Piles out in the new
// order.
TEST_F(PrefsWindowTest, ASuitOrderChangedDuringAGameTakesEffectAtTheNextDeal)
{
    OpenGameWindow();
    UsePrefsDialog();
    platform::SetCalendarSecondsOverride(1765500000);
    const auto expectPiles = [this](const std::array<int, 4>& suits) {
        for (int p = 0; p < game2::PileCount; ++p) {
            EXPECT_EQ(table().PileSuit[p], suits[p]) << "Pile " << p;
            EXPECT_EQ(table().EmptyPilePicture[p], 53 + suits[p]) << "Pile " << p;
        }
    };
    Expect(MsgAnswer::Yes);
    PlaySteps({
        [&] {
            expectPiles({0, 1, 2, 3});
            tests::Control<QAction>(*form, "GamePref1")->trigger();
            Control<QTabWidget>("PageControl1")->setCurrentIndex(2);
            for (int button : {4, 3, 2, 1})
                QTest::mouseClick(Control<QPushButton>(("BitBtn" + std::to_string(button)).c_str()), Qt::LeftButton);
            RecordTab(2);
            EXPECT_EQ(std::vector<int>(form->Settings().PileSuit, form->Settings().PileSuit + 4),
                      (std::vector<int>{3, 2, 1, 0}));
        },
        [&] {
            EXPECT_FALSE(form->Session().Flags().PrefsChanged) << "a pass has gone by";
            expectPiles({0, 1, 2, 3});
            tests::Control<QAction>(*form, "FinishGame1")->trigger();
        },
    });
    PlaySteps({[&] { expectPiles({3, 2, 1, 0}); }});
}
