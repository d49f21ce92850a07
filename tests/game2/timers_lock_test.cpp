// SPDX-License-Identifier: GPL-3.0-or-later
// The playing time, the panel refresh and lock time-out timers, the lock
// reports, and the side-window picture.
#include "game2/session/playing_time.h"
#include "tests/support/form_controls.h"
#include "tests/game2/mouse_fixture.h"

#include "game2/core/table.h"

#include <QFile>
#include <QTimer>

using game2::Selection;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {
// Times are fractions of a day, so one second is 1/86400 and noon is 0.5.
constexpr double Second = 1.0 / 86400.0;
}

// The sign of the span is dropped, as the equal texts for plus and minus 7 minutes 5 seconds show.
TEST(PlayingTimeFormat, MinutesAndSecondsOfTheMagnitude)
{
    const struct {
        double days;
        const char* text;
    } cases[] = {
        {0.0, "00 : 00"},
        {-(7 * 60 + 5) * Second, "07 : 05"},
        {(7 * 60 + 5) * Second, "07 : 05"},
        {-(3600 + 2 * 60 + 3) * Second, "02 : 03"}, // whole hours are not shown
        {-(59 * 60 + 59) * Second, "59 : 59"},
        {-1.5, "00 : 00"},                // a day and a half: the time-of-day part only
        {-(59.9996) * Second, "01 : 00"}, // rounded to the millisecond first
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPlayingTime(c.days), c.text) << c.days;
}

// SetTimeOfDayOverride fixes the clock the session reads, so each PlayClockTick gives a known
// elapsed time.
TEST_F(MouseTest, PlayingTimeTicksWhileGameRunsAndDisplayIsOn)
{
    OpenWindow();
    form->Settings().TimeDisplay = true;
    // A game started at noon.
    platform::SetTimeOfDayOverride(0.5);
    PlayNewGame([&] {
        EXPECT_EQ(form->Session().GameStartTime(), 0.5);
        // One hour, 2 minutes and 3 seconds after the start: the hour drops out and 02 : 03 is
        // shown, while the stored playing time is negative.
        platform::SetTimeOfDayOverride(0.5 + (3600 + 2 * 60 + 3) * Second);
        form->Session().PlayClockTick();
        EXPECT_EQ(form->StatusText(StatusPanel::Right), "Playing Time: mins 02 : 03 secs");
        EXPECT_LT(form->Session().PlayingTime(), 0.0);
        EXPECT_TRUE(tests::Control<QTimer>(*form, "Timer1")->isActive());
        // Timer1 runs once a second while the display is on and a game runs.
        EXPECT_EQ(tests::Control<QTimer>(*form, "Timer1")->interval(), 1000);
    });

    // Past midnight the elapsed time still counts from the start.
    platform::SetTimeOfDayOverride(1.0 - 60 * Second);
    PlayNewGame([&] {
        EXPECT_EQ(form->Session().GameStartTime(), 1.0 - 60 * Second);
        // Started 60 s before midnight and read 124 s after it, the game has run 184 s, shown as
        // 03 : 04.
        platform::SetTimeOfDayOverride(2 * 60 * Second + 4 * Second);
        form->Session().PlayClockTick();
        EXPECT_EQ(form->StatusText(StatusPanel::Right), "Playing Time: mins 03 : 04 secs");

        // Display off: the text freezes and the timer stays stopped.
        form->Settings().TimeDisplay = false;
        // The clock moves on, yet with the display off the text keeps its last value.
        platform::SetTimeOfDayOverride(0.7);
        form->Session().PlayClockTick();
        EXPECT_EQ(form->StatusText(StatusPanel::Right), "Playing Time: mins 03 : 04 secs");
        EXPECT_FALSE(tests::Control<QTimer>(*form, "Timer1")->isActive());
        // Without a running game it does not tick either.
        form->Settings().TimeDisplay = true;
        // The table is changed directly, so the game stops without any of the steps that normally
        // end it.
        ChangeTable([](game2::Table& t) { t.GameRunning = false; });
        form->Session().PlayClockTick();
        EXPECT_FALSE(tests::Control<QTimer>(*form, "Timer1")->isActive());
        EXPECT_EQ(form->StatusText(StatusPanel::Right), "Playing Time: mins 03 : 04 secs");
    });
}

// Timer2 sets PanelRedraw only when the game runs, CheckActive and ShowMoves are on and nothing is
// selected. It starts again whenever the game runs and CheckActive is on, whatever ShowMoves or
// the selection.
TEST_F(MouseTest, PanelRefreshTimerAsksForRedrawOnlyWhenItShould)
{
    OpenTable();
    const struct {
        bool running, checkActive, showMoves;
        Selection selectState;
        bool redraw, restarted;
    } cases[] = {
        {true, true, true, Selection::None, true, true},    {true, true, false, Selection::None, false, true},
        {true, true, true, Selection::Column, false, true}, {true, false, true, Selection::None, false, false},
        {false, true, true, Selection::None, false, false},
    };
    for (const auto& c : cases) {
        ChangeTable([&](game2::Table& t) {
            t.GameRunning = c.running;
            t.SelectState = c.selectState;
        });
        ChangeFlags([&](GameFlags& f) {
            f.CheckActive = c.checkActive;
            f.ShowMoves = c.showMoves;
            // PanelRedraw is cleared before each firing, so the value read afterwards comes from
            // that firing alone.
            f.PanelRedraw = false;
        });
        tests::Control<QTimer>(*form, "Timer2")->start();
        ASSERT_TRUE(tests::FireTimer(*tests::Control<QTimer>(*form, "Timer2")));
        EXPECT_EQ(form->Session().Flags().PanelRedraw, c.redraw);
        EXPECT_EQ(tests::Control<QTimer>(*form, "Timer2")->isActive(), c.restarted);
    }
    // The cases end with no selection and Timer2 stopped.
    ChangeTable([](game2::Table& t) { t.SelectState = Selection::None; });
    tests::Control<QTimer>(*form, "Timer2")->stop();
}

// Timer3 breaks one level per firing. With nothing held it only stops itself. With the lock taken
// twice, the first firing leaves a count of 1 and keeps running, and the second leaves 0 and
// stops.
TEST_F(MouseTest, LockTimeOutBreaksOneLevelOfAHeldLock)
{
    OpenTable();
    tests::Control<QTimer>(*form, "Timer3")->start();
    ASSERT_TRUE(tests::FireTimer(*tests::Control<QTimer>(*form, "Timer3")));
    EXPECT_EQ(form->Session().Lock().LockCount(), 0);
    EXPECT_FALSE(tests::Control<QTimer>(*form, "Timer3")->isActive()) << "nothing to break";
    // Holding twice nests the lock to a count of 2.
    form->Session().Lock().Hold(LockCode::CardTransfer);
    form->Session().Lock().Hold(LockCode::CardTransfer);
    tests::Control<QTimer>(*form, "Timer3")->start();
    ASSERT_TRUE(tests::FireTimer(*tests::Control<QTimer>(*form, "Timer3")));
    EXPECT_EQ(form->Session().Lock().LockCount(), 1);
    EXPECT_TRUE(tests::Control<QTimer>(*form, "Timer3")->isActive()) << "the next level goes at the next time-out";
    ASSERT_TRUE(tests::FireTimer(*tests::Control<QTimer>(*form, "Timer3")));
    EXPECT_EQ(form->Session().Lock().LockCount(), 0);
    EXPECT_FALSE(tests::Control<QTimer>(*form, "Timer3")->isActive());
}

// Enter takes a free lock at once and returns true. On a held lock it reports, returns false and
// keeps its callback, which later runs from the event loop once the lock is free.
TEST_F(MouseTest, EnteringAHeldLockReportsAndGoesOnOnceItIsFree)
{
    OpenTable();
    // CountsAtTimeOut gives the lock count seen at each time-out so far, and Forget empties that
    // list before each part.
    LockTimeOuts timeOuts(*form);
    // A free lock: taken at once, nothing reported, nothing waited for.
    bool retried = false;
    EXPECT_TRUE(form->Session().Lock().Enter(LockCode::CardTransfer, [&] { retried = true; }));
    EXPECT_EQ(form->Session().Lock().Holder(), LockCode::CardTransfer);
    EXPECT_EQ(form->Session().Lock().Requester(), LockCode::None);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(form->Session().Lock().HasWaiters());
    form->Session().Lock().Release();
    EXPECT_FALSE(retried);

    // The automatic transfer and the next-move check report with a box; the
    // one still holding the lock is named. The routine goes on from the
    // event loop once the time-out has broken the lock, and takes it then.
    const struct {
        LockCode holder;
        LockCode code;
        const char* text;
    } cases[] = {{LockCode::CardTransfer, LockCode::NextMoveCheck, "Entering Next Move Check. Canvas Lock set by: 3"},
                 {LockCode::NextMoveCheck, LockCode::CardTransfer, "Entering Card Transfer. Canvas Lock set by: 4"}};
    for (const auto& c : cases) {
        messages.clear();
        timeOuts.Forget();
        form->Session().Lock().Hold(c.holder);
        Expect(MsgAnswer::Ok);
        bool tookIt = false;
        // The callback enters again itself; it cannot run before Enter has returned.
        EXPECT_FALSE(form->Session().Lock().Enter(c.code, [&] { tookIt = form->Session().Lock().Enter(c.code, {}); }));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.text);
        EXPECT_EQ(messages[0].caption, "Canvas Locked");
        EXPECT_EQ(messages[0].icon, MsgIcon::Information);
        EXPECT_EQ(messages[0].buttons, MsgButtons::Ok);
        EXPECT_FALSE(tookIt) << "nothing waits inside the entry";
        EXPECT_TRUE(form->Session().Lock().HasWaiters());
        // The holder never releases, so only Timer3 frees the lock: one time-out at count 1, after
        // which the waiter takes it.
        ASSERT_TRUE(tests::SpinUntil([&] { return !form->Session().Lock().HasWaiters(); }));
        EXPECT_TRUE(tookIt);
        EXPECT_EQ(timeOuts.CountsAtTimeOut(), std::vector<int>({1}));
        // After its re-entry the waiter is both requester and holder at count 1, and Timer3 has
        // stopped.
        EXPECT_EQ(form->Session().Lock().Requester(), c.code);
        EXPECT_EQ(form->Session().Lock().Holder(), c.code);
        EXPECT_EQ(form->Session().Lock().LockCount(), 1) << "the waiter holds it now";
        EXPECT_FALSE(tests::Control<QTimer>(*form, "Timer3")->isActive());
        form->Session().Lock().Release();
    }

    // A lock given back by its holder frees its waiters without a time-out.
    timeOuts.Forget();
    form->Session().Lock().Hold(LockCode::MouseDown);
    bool ran = false;
    EXPECT_FALSE(form->Session().Lock().Enter(LockCode::MouseUp, [&] { ran = true; }));
    // A plain Release wakes the waiter, so no time-out is recorded.
    form->Session().Lock().Release();
    EXPECT_FALSE(ran) << "it goes on from the event loop";
    ASSERT_TRUE(tests::SpinUntil([&] { return ran; }));
    EXPECT_TRUE(timeOuts.CountsAtTimeOut().empty());

    // The plain wait frees a held lock too, by the same time-outs.
    timeOuts.Forget();
    form->Session().Lock().Hold(LockCode::CardTransfer);
    form->Session().Lock().Hold(LockCode::CardTransfer);
    ran = false;
    // WhenFree waits without a report. Held twice, the lock needs two time-outs, seen at counts 2
    // and then 1.
    form->Session().Lock().WhenFree([&] { ran = true; });
    EXPECT_FALSE(ran);
    ASSERT_TRUE(tests::SpinUntil([&] { return ran; }));
    EXPECT_EQ(form->Session().Lock().LockCount(), 0);
    EXPECT_EQ(timeOuts.CountsAtTimeOut(), std::vector<int>({2, 1}));
    // On a free lock the callback runs inside WhenFree and sets ran back to false.
    form->Session().Lock().WhenFree([&] { ran = false; });
    EXPECT_FALSE(ran) << "a free lock runs it at once";
}

// Each requester first meets a CardTransfer hold. It goes on once Timer3 breaks that hold, enters
// in its callback, then holds once more, giving a count of 2. ReportLockWait names the requester
// with that count and clears the requester.
TEST_F(MouseTest, LockWaitReportNamesTheRequester)
{
    OpenTable();
    LockTimeOuts timeOuts(*form);
    // Each requester meets a lock another routine keeps, goes on once it is
    // free, takes it and takes it once more; the report gives the count at
    // that moment.
    const struct {
        LockCode requester;
        const char* entryStatus; // the mouse handlers report in status panel 0
        const char* entryBox;    // the others in a box
        const char* text;
    } cases[] = {{LockCode::MouseDown, "MouseDown Entry. Canvas Lock set by: 3", nullptr, "Lock on Mouse Down = 2"},
                 {LockCode::MouseUp, "MouseUp Entry. Canvas Lock set by: 3", nullptr, "Lock on Mouse Up = 2"},
                 {LockCode::CardTransfer, nullptr, "Entering Card Transfer. Canvas Lock set by: 3",
                  "Lock on Auto Card Transfer = 2"},
                 {LockCode::NextMoveCheck, nullptr, "Entering Next Move Check. Canvas Lock set by: 3",
                  "Lock on Next Move Check = 2"},
                 {static_cast<LockCode>(7), nullptr, nullptr, "Origin undefined"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        messages.clear();
        // Panel 0 is cleared so that an entry report left by an earlier case cannot pass for this
        // one.
        form->SetStatusText(StatusPanel::Left, "");
        form->Session().Lock().Hold(LockCode::CardTransfer);
        // Only the requesters that report in a box get an answer ready for that box.
        if (c.entryBox)
            Expect(MsgAnswer::Ok);
        bool tookIt = false;
        EXPECT_FALSE(
            form->Session().Lock().Enter(c.requester, [&] { tookIt = form->Session().Lock().Enter(c.requester, {}); }));
        // The CardTransfer hold is never released here, so the waiter goes on only after a
        // time-out breaks it.
        ASSERT_TRUE(tests::SpinUntil([&] { return tookIt; }));
        EXPECT_EQ(form->StatusText(StatusPanel::Left), c.entryStatus ? c.entryStatus : "");
        ASSERT_EQ(messages.size(), c.entryBox ? 1u : 0u);
        if (c.entryBox) {
            EXPECT_EQ(messages[0].text, c.entryBox);
        }
        // A second level on top of the one the waiter took: LockCount is now 2.
        form->Session().Lock().Hold(c.requester);

        messages.clear();
        Expect(MsgAnswer::Ok);
        form->Session().ReportLockWait();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.text);
        EXPECT_EQ(messages[0].caption, "Canvas Lock TimeOut");
        EXPECT_EQ(messages[0].icon, MsgIcon::Information);
        EXPECT_EQ(form->Session().Lock().Requester(), LockCode::None);
        // One release for each level, back to 0 before the next case.
        form->Session().Lock().Release();
        form->Session().Lock().Release();
        ASSERT_EQ(form->Session().Lock().LockCount(), 0);
    }
}

// The picture area runs from TableWidth and TopBandHeight to the client's far corner. A one-colour
// 10 x 10 picture stretched over it shows that colour at both of its corners and nowhere left of
// or above it.
TEST_F(MouseTest, SidePictureIsStretchedRightOfTheTable)
{
    OpenTable();
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 40));
    const QString path = settingsDir.filePath("side.bmp");
    ASSERT_TRUE(picture.save(path, "BMP"));
    form->Settings().SWBmpPath = path.toStdString();
    const TableGeometry& g = form->Geometry();

    form->TableArea()->DrawSidePicture();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form->TableArea()->PictureRect().left(), g.TableWidth);
    EXPECT_EQ(form->TableArea()->PictureRect().top(), g.TopBandHeight);
    EXPECT_EQ(form->TableArea()->PictureRect().right(), form->ClientWidth() - 1);
    EXPECT_EQ(form->TableArea()->PictureRect().bottom(), form->ClientHeight() - 1);
    const QImage& window = form->TableArea()->WindowImage();
    EXPECT_EQ(window.pixel(g.TableWidth + 5, g.TopBandHeight + 5), qRgb(200, 30, 40));
    EXPECT_EQ(window.pixel(window.width() - 3, window.height() - 3), qRgb(200, 30, 40));
    EXPECT_NE(window.pixel(g.TableWidth - 10, g.TopBandHeight + 5), qRgb(200, 30, 40)) << "the table is left alone";
    EXPECT_NE(window.pixel(g.TableWidth + 5, g.TopBandHeight - 5), qRgb(200, 30, 40)) << "so is the top band";
}

TEST_F(MouseTest, SidePictureNeedsRoomRightOfTheTable)
{
    // Large cards make the table 1235 pixels wide; the window is then made
    // narrower than that.
    UseLargeCards();
    OpenWindow();
    ASSERT_EQ(form->Geometry().TableWidth, 1235);
    // The window is taken out of any maximized or full-screen state, so that the narrower size is
    // applied.
    form->setWindowState(Qt::WindowNoState);
    form->resize(1100, form->height());
    ASSERT_TRUE(tests::SpinUntil([&] { return form->ClientWidth() == 1100; })) << form->ClientWidth();
    RunIdle();

    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 40));
    const QString path = settingsDir.filePath("side.bmp");
    ASSERT_TRUE(picture.save(path, "BMP"));
    form->Settings().SWBmpPath = path.toStdString();
    const QImage before = form->TableArea()->WindowImage();
    form->TableArea()->DrawSidePicture();
    // With the table wider than the client area no room is left for the picture, so nothing is
    // drawn and nothing is reported.
    EXPECT_TRUE(form->TableArea()->PictureRect().isEmpty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form->TableArea()->WindowImage(), before) << "nothing is drawn";
}

// An empty path, a missing file, a text file named .bmp and the settings folder itself must each
// be refused as ExpectSidePictureRefused checks.
TEST_F(MouseTest, SidePictureThatCannotBeLoadedIsReported)
{
    OpenTable();
    const QString notPicture = settingsDir.filePath("notes.bmp");
    {
        QFile file(notPicture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is not a picture\n");
    }
    const std::string paths[] = {"", settingsDir.filePath("missing.bmp").toStdString(), notPicture.toStdString(),
                                 settingsDir.path().toStdString()};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        form->Settings().SWBmpPath = path;
        ExpectSidePictureRefused();
    }
}
