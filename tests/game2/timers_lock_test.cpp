// The playing time, the panel refresh and lock time-out timers, the lock
// reports, and the side-window picture.
#include "tests/game2/mouse_fixture.h"

#include "game2/core/table_state.h"

#include <QTimer>

using game2::G;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {
constexpr double Second = 1.0 / 86400.0;
}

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
        {-1.5, "00 : 00"}, // a day and a half: the time-of-day part only
        {-(59.9996) * Second, "01 : 00"}, // rounded to the millisecond first
    };
    for (const auto& c : cases)
        EXPECT_EQ(TForm1::FormatPlayingTime(c.days), c.text) << c.days;
}

TEST_F(MouseTest, PlayingTimeTicksWhileGameRunsAndDisplayIsOn)
{
    OpenTable();
    G.TimeDisplay = true;
    form->GameStartTime = 0.5;
    platform::SetTimeOfDayOverride(0.5 + (3600 + 2 * 60 + 3) * Second);
    form->Timer1Timer();
    EXPECT_EQ(form->StatusText(2), "Playing Time: mins 02 : 03 secs");
    EXPECT_LT(form->PlayingTime, 0.0);
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 1000);

    // Past midnight the elapsed time still counts from the start.
    form->GameStartTime = 1.0 - 60 * Second;
    platform::SetTimeOfDayOverride(2 * 60 * Second + 4 * Second);
    form->Timer1Timer();
    EXPECT_EQ(form->StatusText(2), "Playing Time: mins 03 : 04 secs");

    // Display off: the text freezes and the timer stays stopped.
    G.TimeDisplay = false;
    platform::SetTimeOfDayOverride(0.7);
    form->Timer1Timer();
    EXPECT_EQ(form->StatusText(2), "Playing Time: mins 03 : 04 secs");
    EXPECT_FALSE(form->Timer1->isActive());
    G.TimeDisplay = true;
    G.GameRunning = false;
    form->Timer1Timer();
    EXPECT_FALSE(form->Timer1->isActive());
}

TEST_F(MouseTest, PanelRefreshTimerAsksForRedrawOnlyWhenItShould)
{
    OpenTable();
    const struct {
        bool running, checkActive, showMoves;
        int selectState;
        bool redraw, restarted;
    } cases[] = {
        {true, true, true, 0, true, true},    {true, true, false, 0, false, true},
        {true, true, true, 2, false, true},   {true, false, true, 0, false, false},
        {false, true, true, 0, false, false},
    };
    for (const auto& c : cases) {
        G.GameRunning = c.running;
        form->CheckActive = c.checkActive;
        form->ShowMoves = c.showMoves;
        G.SelectState = c.selectState;
        form->PanelRedraw = false;
        form->Timer2->start();
        form->Timer2Timer();
        EXPECT_EQ(form->PanelRedraw, c.redraw);
        EXPECT_EQ(form->Timer2->isActive(), c.restarted);
    }
    G.SelectState = 0;
    form->Timer2->stop();
}

TEST_F(MouseTest, LockTimeOutTimerMarksOnlyAHeldLock)
{
    OpenTable();
    form->Timer3->start();
    form->Timer3Timer();
    EXPECT_FALSE(form->LockTimedOut);
    EXPECT_FALSE(form->Timer3->isActive());
    form->CanvasLock.Lock();
    form->Timer3->start();
    form->Timer3Timer();
    EXPECT_TRUE(form->LockTimedOut);
    EXPECT_FALSE(form->Timer3->isActive());
    form->CanvasLock.Unlock();
    form->LockTimedOut = false;
}

TEST_F(MouseTest, EnterTableLockReportsAndWaits)
{
    OpenTable();
    // A free lock: taken at once, nothing reported.
    EXPECT_TRUE(form->EnterTableLock(3));
    EXPECT_EQ(form->LockHolder, 3);
    EXPECT_EQ(form->LockRequester, 0);
    EXPECT_TRUE(messages.empty());

    // The automatic transfer and the next-move check report with a box
    // before they wait; the one still holding the lock is named.
    const struct {
        int code;
        const char* text;
    } cases[] = {{4, "Entering Next Move Check. Canvas Lock set by: 3"},
                 {3, "Entering Card Transfer. Canvas Lock set by: 4"}};
    for (const auto& c : cases) {
        messages.clear();
        Expect(MsgAnswer::Ok);
        EXPECT_TRUE(form->EnterTableLock(c.code));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.text);
        EXPECT_EQ(messages[0].caption, "Canvas Locked");
        EXPECT_EQ(messages[0].icon, MsgIcon::Information);
        EXPECT_EQ(messages[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(form->LockRequester, c.code);
        EXPECT_EQ(form->LockHolder, c.code);
        EXPECT_EQ(form->CanvasLock.LockCount(), 1) << "the waiter holds it now";
    }
    form->CanvasLock.Unlock();

    // No game, no lock.
    G.GameRunning = false;
    EXPECT_FALSE(form->EnterTableLock(1));
    EXPECT_EQ(form->CanvasLock.LockCount(), 0);

    // The plain wait frees a held lock too.
    form->CanvasLock.Lock();
    form->WaitTableLock();
    EXPECT_EQ(form->CanvasLock.LockCount(), 0);
}

TEST_F(MouseTest, LockWaitReportNamesTheRequester)
{
    OpenTable();
    const struct {
        int requester;
        const char* text;
    } cases[] = {{1, "Lock on Mouse Down = 2"},
                 {2, "Lock on Mouse Up = 2"},
                 {3, "Lock on Auto Card Transfer = 2"},
                 {4, "Lock on Next Move Check = 2"},
                 {7, "Origin undefined"}};
    form->CanvasLock.Lock();
    form->CanvasLock.Lock();
    for (const auto& c : cases) {
        messages.clear();
        form->LockRequester = c.requester;
        Expect(MsgAnswer::Ok);
        form->ReportLockWait();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.text);
        EXPECT_EQ(messages[0].caption, "Canvas Lock TimeOut");
        EXPECT_EQ(messages[0].icon, MsgIcon::Information);
        EXPECT_EQ(form->LockRequester, 0);
    }
    form->CanvasLock.Unlock();
    form->CanvasLock.Unlock();
}

TEST_F(MouseTest, SidePictureIsStretchedRightOfTheTable)
{
    OpenTable();
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 40));
    const QString path = settingsDir.filePath("side.bmp");
    ASSERT_TRUE(picture.save(path, "BMP"));
    G.SWBmpPath = path.toStdString();

    form->DrawSidePicture();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form->PictureRect.left(), G.TableWidth);
    EXPECT_EQ(form->PictureRect.top(), G.TopBandHeight);
    EXPECT_EQ(form->PictureRect.right(), form->ClientWidth() - 1);
    EXPECT_EQ(form->PictureRect.bottom(), form->ClientHeight() - 1);
    const QImage& window = form->WindowImage;
    EXPECT_EQ(window.pixel(G.TableWidth + 5, G.TopBandHeight + 5), qRgb(200, 30, 40));
    EXPECT_EQ(window.pixel(window.width() - 3, window.height() - 3), qRgb(200, 30, 40));
    EXPECT_NE(window.pixel(G.TableWidth - 10, G.TopBandHeight + 5), qRgb(200, 30, 40)) << "the table is left alone";
    EXPECT_NE(window.pixel(G.TableWidth + 5, G.TopBandHeight - 5), qRgb(200, 30, 40)) << "so is the top band";

    // A window narrower than the table has no room for it.
    form->WindowImage.fill(Qt::black);
    const int tableWidth = G.TableWidth;
    G.TableWidth = form->ClientWidth() + 20;
    form->DrawSidePicture();
    G.TableWidth = tableWidth;
    EXPECT_TRUE(form->PictureRect.isEmpty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form->WindowImage.pixel(form->WindowImage.width() - 3, form->WindowImage.height() - 3),
              qRgb(0, 0, 0));
}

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
        messages.clear();
        G.SWBmpPath = path;
        const QImage before = form->WindowImage;
        Expect(MsgAnswer::Ok);
        form->DrawSidePicture();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Unable to load side-window Bitmap.");
        EXPECT_EQ(messages[0].caption, " Load Error");
        EXPECT_EQ(messages[0].icon, MsgIcon::Error);
        EXPECT_EQ(messages[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(form->WindowImage, before);
        EXPECT_TRUE(form->PictureBitmap.isNull());
    }
}
