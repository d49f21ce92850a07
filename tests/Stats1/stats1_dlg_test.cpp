// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics dialog driven for real, headless: its layout, the lines
// it paints from the live counters, Delete with each answer, a settings
// file that cannot be written, and OK.
#include "Stats1/results.h"
#include "Stats1/save_reported.h"
#include "Stats1/stats1_dlg.h"
#include "settings/settings_ops.h"
#include "tests/Stats1/stats_dialog_fixture.h"

#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QTimer>

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

const QString DeleteCaption = " Statistics Delete Event";

// Makes the settings folder unusable: its "Projects" folder is taken by a
// regular file. File modes do not stop root, but no one can create a
// folder below a regular file.
void BlockSettingsFolder(const QString& configDir)
{
    QFile blocker(configDir + "/Projects");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
}

TEST_F(StatsDialogTest, CaptionSizeFontAndPanel)
{
    EXPECT_EQ(dialog->objectName(), "Stats1Dlg");
    EXPECT_EQ(dialog->windowTitle(), "Tarvola Statistics");
    // A dialog border: the size is fixed. The summary page is the panel
    // laid out at 365 x 416; the tab bar of the pages lies above it (see
    // history_page_test.cpp).
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_EQ(dialog->size(), dialog->maximumSize());
    EXPECT_EQ(dialog->width(), 365);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(dialog->font().family(), "MS Sans Serif");
    EXPECT_EQ(dialog->font().pixelSize(), 13);

    auto* panel = dialog->findChild<QFrame*>("Panel1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 365, 416));
    ShowDialog();
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 365, 416));
    EXPECT_EQ(panel->mapTo(dialog.get(), QPoint(365, 416)), QPoint(365, dialog->height()))
        << "the panel fills the dialog below the tab bar";
}

TEST_F(StatsDialogTest, LabelsAndButtonsSitWhereTheLayoutPutsThem)
{
    auto* panel = dialog->findChild<QFrame*>("Panel1");
    ASSERT_NE(panel, nullptr);
    struct Expect {
        int number;
        QPoint pos;
        std::string text; // shown until the first paint
    };
    const Expect labels[] = {
        {1, {48, 32}, "Summary"},
        {2, {48, 72}, "This session:" + Blanks(36) + "%"},
        {3, {104, 96}, "won:    0"},
        {4, {104, 120}, "lost:    0"},
        {5, {48, 152}, "Total:" + Blanks(52) + "%"},
        {6, {104, 176}, "won:    0"},
        {7, {104, 200}, "lost:    0"},
        {8, {48, 232}, "Streaks:"},
        {9, {104, 256}, "won:    0"},
        {10, {104, 280}, "lost:    0"},
        {11, {104, 304}, "actually won:"},
    };
    // Inside the 3-pixel outline at (15, 12), 336 x 393.
    const QRect inside(18, 15, 330, 387);
    for (const Expect& e : labels) {
        SCOPED_TRACE(e.number);
        QLabel* label = Label(e.number);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->parentWidget(), panel);
        EXPECT_EQ(label->pos(), e.pos);
        EXPECT_EQ(label->text().toStdString(), e.text);
        EXPECT_EQ(label->textFormat(), Qt::PlainText); // blanks are shown as they are
        EXPECT_TRUE(inside.contains(label->geometry())) << label->geometry().right();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        EXPECT_LE(label->fontMetrics().height(), label->height());
        if (e.number != 1) {
            EXPECT_EQ(label->font().family(), "MS Sans Serif");
            EXPECT_EQ(label->font().pixelSize(), 13);
        }
    }

    const QFont heading = Label(1)->font();
    EXPECT_EQ(heading.family(), "Courier New");
    EXPECT_EQ(heading.pixelSize(), 20);
    EXPECT_TRUE(heading.italic());
    EXPECT_TRUE(heading.underline());
    EXPECT_EQ(Label(1)->palette().color(QPalette::WindowText), QColor(Qt::blue));

    QPushButton* ok = Button("BitBtn1");
    QPushButton* del = Button("BitBtn2");
    ASSERT_TRUE(ok && del);
    EXPECT_EQ(ok->geometry(), QRect(80, 344, 75, 33));
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(ok->icon().isNull());
    EXPECT_EQ(del->geometry(), QRect(216, 344, 75, 33));
    EXPECT_EQ(del->text(), "Delete");
    EXPECT_FALSE(del->isDefault());
    for (QPushButton* button : {ok, del})
        EXPECT_EQ(button->parentWidget(), panel);
}

TEST_F(StatsDialogTest, OutlineIsThreePixelsInTheScrollBarColour)
{
    ShowDialog();
    // The summary page, where the outline is drawn.
    const QImage shot = dialog->findChild<QFrame*>("Panel1")->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(365, 416));
    const QRgb line = dialog->palette().color(QPalette::Midlight).rgb();
    ASSERT_NE(line, dialog->palette().color(QPalette::Window).rgb());
    auto is = [&](int x, int y) { return shot.pixel(x, y) == line; };

    // Left, right, top and bottom edges: three pixels each, within the box
    // (15, 12) .. (350, 404) and no further.
    for (int y : {100, 200, 330}) {
        SCOPED_TRACE(y);
        EXPECT_FALSE(is(14, y));
        EXPECT_TRUE(is(15, y) && is(16, y) && is(17, y));
        EXPECT_FALSE(is(18, y));
        EXPECT_FALSE(is(347, y));
        EXPECT_TRUE(is(348, y) && is(349, y) && is(350, y));
        EXPECT_FALSE(is(351, y));
    }
    for (int x : {60, 180, 300}) {
        SCOPED_TRACE(x);
        EXPECT_FALSE(is(x, 11));
        EXPECT_TRUE(is(x, 12) && is(x, 13) && is(x, 14));
        EXPECT_FALSE(is(x, 15));
        EXPECT_FALSE(is(x, 401));
        EXPECT_TRUE(is(x, 402) && is(x, 403) && is(x, 404));
        EXPECT_FALSE(is(x, 405));
    }
    // Rounded: the very corners of the box stay clear.
    EXPECT_FALSE(is(15, 12));
    EXPECT_FALSE(is(350, 404));
    // No fill inside.
    EXPECT_FALSE(is(30, 300));

    // Set TARVOLA_GRAB_DIR to keep a picture of the dialog for a look.
    if (const QByteArray dir = qgetenv("TARVOLA_GRAB_DIR"); !dir.isEmpty())
        shot.save(QString::fromLocal8Bit(dir) + "/stats1-fresh.png");
}

// Each paint reads the counters afresh; the dialog keeps nothing.
TEST_F(StatsDialogTest, EveryPaintShowsTheLiveCounters)
{
    struct Case {
        const char* results; // played in this run, from a fresh store
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", Expected(0, 0, 0, 0, 0, 0, 0, 0, "no streaks detected")},
        {"W", Expected(100, 1, 0, 100, 1, 0, 1, 0, "currently won:  one game")},
        {"LL", Expected(-100, 0, 2, -100, 0, 2, 0, 2, "currently lost:  2 games in a row")},
        {"WLL", Expected(33, 1, 2, 33, 1, 2, 0, 2, "currently lost:  2 games in a row")},
        {"WWLLL", Expected(40, 2, 3, 40, 2, 3, 0, 3, "currently lost:  3 games in a row")},
        {"LLLWW", Expected(40, 2, 3, 40, 2, 3, 2, 0, "currently won:  2 games in a row")},
    };
    ShowDialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.results);
        stored = {};
        sessionWon = 0;
        sessionLost = 0;
        for (const char* r = c.results; *r; ++r) {
            if (*r == 'W')
                stats1::CountWin(stored, sessionWon);
            else
                stats1::CountLoss(stored, sessionLost);
        }
        dialog->update();
        QApplication::processEvents();
        EXPECT_EQ(Lines(), c.lines);
        if (const QByteArray dir = qgetenv("TARVOLA_GRAB_DIR"); !dir.isEmpty() && std::string(c.results) == "WWLLL")
            dialog->grab().save(QString::fromLocal8Bit(dir) + "/stats1-played.png");
    }
}

// Totals of earlier runs beside the run's own counts: each line from its
// own counter.
TEST_F(StatsDialogTest, RunAndAllRunsAreShownApart)
{
    stored.GamesWon = 12;
    stored.GamesLost = 7;
    stored.StreakType = 2;
    stored.StreakWins = 0;
    stored.StreakLosses = 4;
    sessionWon = 1;
    sessionLost = 3;
    ShowDialog();
    EXPECT_EQ(Lines(), Expected(25, 1, 3, 63, 12, 7, 0, 4, "currently lost:  4 games in a row"));
}

TEST_F(StatsDialogTest, LongNumbersStillFitTheirLabels)
{
    stored.GamesWon = 9999;
    stored.GamesLost = 9999;
    stored.StreakType = 2;
    stored.StreakWins = 9999;
    stored.StreakLosses = 9999;
    sessionWon = 0;
    sessionLost = 9999;
    ShowDialog();
    ASSERT_EQ(Text(11), "currently lost:  9999 games in a row");
    ASSERT_EQ(Text(2), "This session:" + Blanks(17) + "-100%");
    for (int n = 1; n <= 11; ++n) {
        SCOPED_TRACE(n);
        const QLabel* label = Label(n);
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    }
}

TEST_F(StatsDialogTest, UnknownStreakTypeLeavesTheStreakLineAsItWas)
{
    ShowDialog();
    EXPECT_EQ(Text(11), "no streaks detected");
    stats1::CountWin(stored, sessionWon);
    dialog->repaint();
    EXPECT_EQ(Text(11), "currently won:  one game");

    stored.StreakType = 5; // edited by hand
    stored.StreakWins = 8;
    dialog->repaint();
    EXPECT_EQ(Text(11), "currently won:  one game");
    EXPECT_EQ(Text(9), "won:" + Blanks(5) + "8"); // the rest follows the counters
}

// Becoming active repaints at once, so the dialog never shows old numbers.
TEST_F(StatsDialogTest, ActivationRepaintsAtOnce)
{
    ShowDialog();
    EXPECT_EQ(Text(6), "won:" + Blanks(5) + "0");
    stats1::CountWin(stored, sessionWon);
    stats1::CountWin(stored, sessionWon);
    EXPECT_EQ(Text(6), "won:" + Blanks(5) + "0"); // nothing painted yet
    dialog->FormActivate();
    EXPECT_EQ(Text(6), "won:" + Blanks(5) + "2");
    EXPECT_EQ(Text(11), "currently won:  2 games in a row");

    // The window system's activation takes the same road.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    stats1::CountLoss(stored, sessionLost);
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    EXPECT_EQ(Text(7), "lost:" + Blanks(6) + "1");
}

TEST_F(StatsDialogTest, DeleteDuringAGameIsRefusedAndChangesNothing)
{
    stored.GamesWon = 4;
    stored.GamesLost = 2;
    stored.StreakType = 1;
    stored.StreakWins = 3;
    sessionWon = 2;
    sessionLost = 1;
    gameRunning = true;
    ShowDialog();
    const std::vector<std::string> before = Lines();

    answers = {MsgAnswer::Ok};
    ClickDelete();
    ASSERT_EQ(messages.size(), 1u);
    ExpectBox(messages[0], "Game should be finished first.", DeleteCaption, MsgIcon::Information, MsgButtons::Ok);

    ExpectCounts(4, 2, 1, 3, 0, 2, 1);
    EXPECT_TRUE(game2::SettingsStore::WriteLog().empty());
    dialog->repaint();
    EXPECT_EQ(Lines(), before);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(StatsDialogTest, DeleteAnsweredNoChangesNothing)
{
    game2::LoadSettings(stored); // a fresh store: the defaults are written
    stats1::CountWin(stored, sessionWon);
    stats1::CountLoss(stored, sessionLost);
    game2::SaveResults(stored);
    const auto fileBefore = RawValues();
    game2::SettingsStore::ClearWriteLog();
    ShowDialog();
    const std::vector<std::string> before = Lines();

    answers = {MsgAnswer::No};
    ClickDelete();
    ASSERT_EQ(messages.size(), 1u);
    ExpectBox(messages[0], "Delete all statistics ?", DeleteCaption, MsgIcon::None, MsgButtons::YesNo);

    ExpectCounts(1, 1, 2, 0, 1, 1, 1);
    EXPECT_TRUE(game2::SettingsStore::WriteLog().empty());
    EXPECT_EQ(RawValues(), fileBefore);
    dialog->repaint();
    EXPECT_EQ(Lines(), before);
}

// Yes wipes the counters of all runs and of this run, writes the zeros
// through and shows them at once; the dialog stays open.
TEST_F(StatsDialogTest, DeleteAnsweredYesWipesWritesAndShowsZerosAtOnce)
{
    game2::LoadSettings(stored);
    stored.SpeedSlider = 4;
    game2::SaveSpeed(stored);
    for (const char* r = "WWWLLWL"; *r; ++r) {
        if (*r == 'W')
            stats1::CountWin(stored, sessionWon);
        else
            stats1::CountLoss(stored, sessionLost);
    }
    game2::SaveResults(stored);
    game2::SettingsStore::ClearWriteLog();

    ShowDialog();
    ASSERT_EQ(Lines(), Expected(57, 4, 3, 57, 4, 3, 0, 1, "currently lost:  one game"));

    answers = {MsgAnswer::Yes};
    ClickDelete();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Delete all statistics ?");

    // The zeros show without waiting for the next paint.
    EXPECT_EQ(Lines(), Expected(0, 0, 0, 0, 0, 0, 0, 0, "no streaks detected"));
    EXPECT_TRUE(dialog->isVisible());
    ExpectCounts(0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(stored.SpeedSlider, 4);

    // The five counters, in their order, and nothing else.
    const std::vector<game2::SettingsWrite> written = {
        {"Games Won", "0"}, {"Games Lost", "0"}, {"Streak Type", "0"}, {"Streak Wins", "0"}, {"Streak Losses", "0"}};
    EXPECT_EQ(game2::SettingsStore::WriteLog(), written);
    const auto file = RawValues();
    for (const char* name : {"Games Won", "Games Lost", "Streak Type", "Streak Wins", "Streak Losses"})
        EXPECT_EQ(file.at(name), "0") << name;
    EXPECT_EQ(file.at("SpeedSlider"), "4");
    EXPECT_EQ(file.size(), 16u);

    // What the next run reads back.
    game2::SettingsFields next;
    next.GamesLost = 99;
    game2::LoadSettings(next);
    EXPECT_EQ(next.GamesWon, 0);
    EXPECT_EQ(next.GamesLost, 0);
    EXPECT_EQ(next.StreakType, 0);
}

// The same inside the modal dialog the menu opens: after Delete the dialog
// is still open, and OK closes it.
TEST_F(StatsDialogTest, ModalDialogStaysOpenAfterDelete)
{
    stats1::CountWin(stored, sessionWon);
    bool openAfterDelete = false;
    std::vector<std::string> shownAfterDelete;
    const int result = RunModal(*dialog, [&] {
        answers = {MsgAnswer::Yes};
        ClickDelete();
        QApplication::processEvents();
        openAfterDelete = dialog->isVisible();
        shownAfterDelete = Lines();
        QTest::mouseClick(Button("BitBtn1"), Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(openAfterDelete);
    EXPECT_EQ(shownAfterDelete, Expected(0, 0, 0, 0, 0, 0, 0, 0, "no streaks detected"));
    EXPECT_EQ(messages.size(), 1u);
}

// The settings file cannot be written: the player reads the store's message,
// the zeros stay in memory and nothing escapes the handler.
TEST_F(StatsDialogTest, FailedWriteDuringDeleteIsReportedAndTheZerosStay)
{
    BlockSettingsFolder(ConfigDir());
    stored.GamesWon = 6;
    stored.GamesLost = 5;
    stored.StreakType = 1;
    stored.StreakWins = 2;
    sessionWon = 3;
    sessionLost = 1;
    ShowDialog();

    answers = {MsgAnswer::Yes, MsgAnswer::Ok};
    ClickDelete();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Delete all statistics ?");
    ExpectBox(messages[1], "Failed to set data for 'Games Won'", QApplication::applicationName(), MsgIcon::Error,
              MsgButtons::Ok);

    EXPECT_EQ(stored.GamesWon, 0);
    EXPECT_EQ(stored.GamesLost, 0);
    EXPECT_EQ(stored.StreakType, 0);
    EXPECT_EQ(stored.StreakWins, 0);
    EXPECT_EQ(sessionWon, 0);
    EXPECT_EQ(sessionLost, 0);
    EXPECT_TRUE(game2::SettingsStore::WriteLog().empty());
    EXPECT_TRUE(dialog->isVisible());
    dialog->repaint();
    EXPECT_EQ(Lines(), Expected(0, 0, 0, 0, 0, 0, 0, 0, "no streaks detected"));
}

// The settings file with other counters, as another copy of the game
// would leave it.
QByteArray FileWithCounters(int won, int lost, int type, int wins, int losses)
{
    QByteArray text = game2::test::FullFile();
    const std::pair<const char*, int> counters[] = {{"Games Won", won},
                                                    {"Games Lost", lost},
                                                    {"Streak Type", type},
                                                    {"Streak Wins", wins},
                                                    {"Streak Losses", losses}};
    for (const auto& [name, value] : counters)
        text = game2::test::ReplaceLine(text, name, QByteArray(name) + '=' + QByteArray::number(value));
    return text;
}

// Another copy of the game records games while this one runs: the dialog
// shows what the settings file holds when it opens and each time it
// becomes active, beside this run's own counts.
TEST_F(StatsDialogTest, TheDialogShowsWhatTheSettingsFileHolds)
{
    WriteRaw(game2::test::FullFile()); // 12 won, 7 lost, the last 4 lost
    game2::LoadSettings(stored);
    stats1::CountLoss(stored, sessionLost);
    game2::SaveResults(stored);
    WriteRaw(FileWithCounters(20, 8, 1, 2, 0)); // the other copy won 8 more

    std::vector<std::string> shown;
    std::vector<std::string> shownAfterActivation;
    RunModal(*dialog, [&] {
        shown = Lines();
        WriteRaw(FileWithCounters(20, 9, 2, 0, 1)); // and lost one
        dialog->FormActivate();
        shownAfterActivation = Lines();
        QTest::mouseClick(Button("BitBtn1"), Qt::LeftButton);
    });
    EXPECT_EQ(shown, Expected(-100, 0, 1, 71, 20, 8, 2, 0, "currently won:  2 games in a row"));
    EXPECT_EQ(shownAfterActivation, Expected(-100, 0, 1, 68, 20, 9, 0, 1, "currently lost:  one game"));
    ExpectCounts(20, 9, 2, 0, 1, 0, 1);
    EXPECT_TRUE(messages.empty());
}

// OK pauses 10 ms with the dialog still open, then closes it; the dialog
// opens at left 152, top 60 each time and shows what changed meanwhile.
TEST_F(StatsDialogTest, OkPausesThenClosesAndTheDialogReopensInPlace)
{
    std::vector<std::string> shown;
    QPoint placed;
    auto clickOk = [&] {
        placed = dialog->pos();
        shown = Lines();
        QTest::mouseClick(Button("BitBtn1"), Qt::LeftButton);
    };
    EXPECT_EQ(RunModal(*dialog, clickOk), QDialog::Accepted);
    EXPECT_EQ(pauses, std::vector<int>{10});
    EXPECT_EQ(visibleAtPause, std::vector<bool>{true});
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(placed, QPoint(152, 60));
    EXPECT_EQ(shown, Expected(0, 0, 0, 0, 0, 0, 0, 0, "no streaks detected"));

    // Moved away meanwhile, a game won: the next opening is back in place
    // and shows the win. Enter presses OK, the default button.
    dialog->move(400, 300);
    stats1::CountWin(stored, sessionWon);
    EXPECT_EQ(RunModal(*dialog,
                       [&] {
                           placed = dialog->pos();
                           shown = Lines();
                           QTest::keyClick(dialog.get(), Qt::Key_Return);
                       }),
              QDialog::Accepted);
    EXPECT_EQ(pauses, (std::vector<int>{10, 10}));
    EXPECT_EQ(placed, QPoint(152, 60));
    EXPECT_EQ(shown, Expected(100, 1, 0, 100, 1, 0, 1, 0, "currently won:  one game"));
}

} // namespace
