// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as it starts: title, menu, status bar, geometry, screen
// classes, closing.
#include "tests/game2/window_fixture.h"
#include "tests/support/form_controls.h"

#include "abt02/about_box.h"
#include "calendar/calendar_form.h"
#include "game2/app/program_windows.h"
#include "settings/settings_store.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>

namespace {

// Writes body as the whole settings file under dir, making its Projects folder first. Truncate
// replaces any file from an earlier loop case, so each case starts from its own text. ASSERT_TRUE
// here returns only from this helper, so on a failed open the calling test goes on with whatever
// file was there.
void WriteSettingsFile(const QString& dir, const QString& body)
{
    // QFile::open does not create missing folders, so without this the open fails on a fresh
    // settings directory.
    QDir().mkpath(dir + "/Projects");
    QFile file(dir + "/Projects/Zuvuvoz2.0.ini");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(body.toUtf8());
}

// Builds a full [General] section with every key the window reads, and only OrigCardSize taken
// from the argument; StoredSettings(1) gives "OrigCardSize=1" with all counts at zero. The
// broken-settings test deletes one line of this text to get a file with exactly one key missing.
QString StoredSettings(int origCardSize)
{
    return QString("[General]\nOrigCardSize=%1\nTimeDisplay=0\nTransferInfo=1\nTransferDetails=0\nShowPicture=0\n"
                   "SpeedSlider=8\nPileSuit 0=0\nPileSuit 1=1\nPileSuit 2=2\nPileSuit 3=3\n"
                   "Games Won=0\nGames Lost=0\nStreak Type=0\nStreak Wins=0\nStreak Losses=0\n"
                   "SWBmpPath=\n")
        .arg(origCardSize);
}

} // namespace

using MainWindowTest = WindowTest;

TEST_F(MainWindowTest, TitleMenuAndHints)
{
    OpenWindow();
    EXPECT_EQ(form->windowTitle(), "Tarvola - Orvant Edition, V2.0");
    EXPECT_EQ(form->objectName(), "Form1");

    // An action's objectName, its menu text with the & before the underlined letter, and its
    // status tip.
    struct Item {
        const char* name;
        const char* caption;
        const char* hint;
    };
    const Item items[] = {
        {"NewGame1", "&New game", "Start a new game"},
        {"FinishGame1", "&Finish game", "Finish current game"},
        {"GameStats1", "&Statistics", "Inspect or correct statistics"},
        {"GamePref1", "&Preferences", "Choose from preferences offered"},
        {"GameExit1", "E&xit", "Close application window, exit."},
        {"MoveUndo1", "&Undo Move", "Undo latest move"},
        {"MoveShow1", "&Show Moves", "Toggles information on possible moves"},
        {"SelectDeal1", "Select &Deal...", "Play a deal by its number"},
        {"ReplayDeal1", "&Replay Deal", "Play this deal again from the start"},
        {"WinnableOnly1", "Winnable deals only", "Deal only games that can be won"},
        {"MoveHint1", "&Hint", "Show a move on a winning line"},
        {"MoveRedo1", "&Redo Move", "Redo the move undone last"},
        {"UndoAll1", "Undo &All the Way", "Undo moves back to the deal, and redo them"},
        {"KeepGame1", "&Keep Game on Exit", "Keep the game in play for the next start"},
        {"HelpAbout1", "&About", "Displays application info"},
        {"HelpDate", "Show &Date", "Displays a calendar"},
    };
    // Each action is looked up by objectName, so a renamed action fails here before its caption
    // and hint are compared.
    for (const Item& item : items) {
        SCOPED_TRACE(item.name);
        auto* action = form->findChild<QAction*>(item.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), item.caption);
        EXPECT_EQ(action->statusTip(), item.hint);
        // Highlighting an item puts its hint into panel 0.
        action->showStatusText(form->menuBar());
        EXPECT_EQ(form->StatusText(StatusPanel::Left), item.hint);
    }

    const QList<QAction*> menus = form->menuBar()->actions();
    // Exactly three top-level menus, in the order Game, Move, Help.
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), "&Game");
    EXPECT_EQ(menus[1]->text(), "&Move");
    EXPECT_EQ(menus[2]->text(), "&Help");
    QStringList game;
    // Separators go in as "-", so the comparison below also fixes where each separator sits among
    // the items.
    for (QAction* a : menus[0]->menu()->actions())
        game << (a->isSeparator() ? "-" : a->objectName());
    EXPECT_EQ(game,
              QStringList({"NewGame1", "SelectDeal1", "ReplayDeal1", "FinishGame1", "WinnableOnly1", "KeepGame1", "-",
                           "GameStats1", "GamePref1", "-", "GameExit1"}));
    QStringList move;
    for (QAction* a : menus[1]->menu()->actions())
        move << (a->isSeparator() ? "-" : a->objectName());
    EXPECT_EQ(move, QStringList({"MoveUndo1", "MoveRedo1", "MoveShow1", "MoveHint1", "-", "UndoAll1"}));
    // These three items hold an on/off state, so they must be checkable.
    for (const char* option : {"WinnableOnly1", "UndoAll1", "KeepGame1"})
        EXPECT_TRUE(tests::Control<QAction>(*form, option)->isCheckable()) << option;
    // Within a menu no two items share their underlined letter.
    for (QAction* menu : menus) {
        // Lowercased underlined letters seen so far in this menu; "&New game" adds 'n' and "E&xit"
        // adds 'x'. Items with no & are skipped.
        QString letters;
        for (QAction* a : menu->menu()->actions()) {
            const qsizetype amp = a->text().indexOf('&');
            if (amp < 0)
                continue;
            const QChar letter = a->text().at(amp + 1).toLower();
            EXPECT_FALSE(letters.contains(letter)) << a->text().toStdString();
            letters += letter;
        }
    }
    EXPECT_NE(form->findChild<QAction*>("N1"), nullptr);
    EXPECT_NE(form->findChild<QAction*>("N2"), nullptr);

    // Leaving an item sends an empty hint, which empties panel 0.
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(form.get(), &leave);
    EXPECT_EQ(form->StatusText(StatusPanel::Left), "");
}

// Tests and the desktop harness reach the window's controls by their
// objectName: each name is one control of the kind expected, and the
// buttons and the deal's label lie on the table view, the central widget.
TEST_F(MainWindowTest, ControlsAreFoundOnceByTheirNames)
{
    OpenWindow();
    // The table view is the central widget, and the buttons and deal label below must be its
    // children.
    EXPECT_EQ(form->centralWidget(), form->TableArea());
    EXPECT_EQ(form->TableArea()->objectName(), "TableArea");
    for (const char* name : {"BitBtn1", "UndoBtn1", "ShowBtn1"}) {
        SCOPED_TRACE(name);
        const QPushButton* button = tests::Control<QPushButton>(*form, name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->parentWidget(), form->TableArea());
    }
    const QLabel* deal = tests::Control<QLabel>(*form, "DealLabel");
    ASSERT_NE(deal, nullptr);
    EXPECT_EQ(deal->parentWidget(), form->TableArea());
    // Only presence by name is checked for the timers; their settings are checked in the next
    // tests.
    for (const char* name : {"Timer1", "Timer2", "Timer3"})
        EXPECT_NE(tests::Control<QTimer>(*form, name), nullptr) << name;
}

TEST_F(MainWindowTest, StatusBarPanelsAndStartText)
{
    OpenWindow();
    // Pixel widths of status panels 0 to 3, with their horizontal alignment in the array below.
    const int widths[] = {260, 250, 240, 40};
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignLeft};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(form->StatusLabel(i)->width(), widths[i]);
        // Masking with AlignHorizontal_Mask keeps vertical alignment flags out of the comparison.
        EXPECT_EQ(form->StatusLabel(i)->alignment() & Qt::AlignHorizontal_Mask, aligns[i]);
    }
    EXPECT_EQ(form->findChild<QStatusBar*>("StatusBar1")->height(), 19);
    // The left panel starts with the local folder; its full text is printed on failure.
    EXPECT_TRUE(form->StatusText(StatusPanel::Left).startsWith("Local Dir: /"))
        << form->StatusText(StatusPanel::Left).toStdString();
    EXPECT_EQ(form->StatusText(StatusPanel::Small), "");
}

TEST_F(MainWindowTest, TimersConfiguredAndStopped)
{
    OpenWindow();
    // Intervals in milliseconds; all three timers stay stopped until a game runs.
    EXPECT_EQ(tests::Control<QTimer>(*form, "Timer1")->interval(), 1000);
    EXPECT_EQ(tests::Control<QTimer>(*form, "Timer2")->interval(), 2000);
    EXPECT_EQ(tests::Control<QTimer>(*form, "Timer3")->interval(), 100);
    EXPECT_FALSE(tests::Control<QTimer>(*form, "Timer1")->isActive());
    EXPECT_FALSE(tests::Control<QTimer>(*form, "Timer2")->isActive());
    EXPECT_FALSE(tests::Control<QTimer>(*form, "Timer3")->isActive());
    // Both large cursors are 32 by 32, with the hot spot at the top-left corner.
    EXPECT_FALSE(form->TableArea()->CursorLargeUp().pixmap().isNull());
    EXPECT_EQ(form->TableArea()->CursorLargeUp().pixmap().size(), QSize(32, 32));
    EXPECT_EQ(form->TableArea()->CursorLargeDown().pixmap().size(), QSize(32, 32));
    EXPECT_EQ(form->TableArea()->CursorLargeUp().hotSpot(), QPoint(0, 0));
}

TEST_F(MainWindowTest, GeometryForBothCardSizes)
{
    // orig is the OrigCardSize written to the settings file; the other fields are the pixel
    // geometry expected for that card size.
    struct Case {
        int orig;
        int tableWidth, pilesLeft, buttonLeft, topBand, cardWidth, cardHeight;
    };
    // For orig 1 the cards are 72 by 96, so RowWidth is 4*72+4 = 292, Rooms[3].x is 9+3*72 = 225
    // and Piles[0].x is 375+1 = 376; for orig 0 the same sums with 142 give 572, 435 and 656.
    const Case cases[] = {{1, 675, 375, 317, 112, 72, 96}, {0, 1235, 655, 597, 208, 142, 192}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orig);
        // The file is written before the window is made, so the window reads it at construction.
        WriteSettingsFile(settingsDir.path(), StoredSettings(c.orig));
        OpenWindow();
        EXPECT_EQ(form->Geometry().TableWidth, c.tableWidth);
        EXPECT_EQ(form->Geometry().Cards.PilesLeft, c.pilesLeft);
        EXPECT_EQ(tests::Control<QPushButton>(*form, "BitBtn1")->pos(), QPoint(c.buttonLeft, 17));
        EXPECT_EQ(tests::Control<QPushButton>(*form, "BitBtn1")->size(), QSize(41, 41));
        EXPECT_EQ(form->Geometry().TopBandHeight, c.topBand);
        EXPECT_EQ(form->Geometry().Cards.CardWidth, c.cardWidth);
        EXPECT_EQ(form->Geometry().Cards.CardHeight, c.cardHeight);
        EXPECT_EQ(form->Geometry().RowWidth, 4 * c.cardWidth + 4);
        EXPECT_EQ(form->Session().Table().Piles[0].x, c.pilesLeft + 1);
        EXPECT_EQ(form->Session().Table().Rooms[3].x, 9 + 3 * c.cardWidth);
        EXPECT_EQ(form->Geometry().InfoPanelRows, 14);
        EXPECT_EQ(form->Geometry().InfoPanelTop, 535);
        // The Undo and Show buttons sit 42 pixels right of the table width, e.g. 675+42 = 717 for
        // small cards.
        EXPECT_EQ(tests::Control<QPushButton>(*form, "UndoBtn1")->pos(), QPoint(c.tableWidth + 42, 24));
        EXPECT_EQ(tests::Control<QPushButton>(*form, "ShowBtn1")->pos(), QPoint(c.tableWidth + 42, 62));
        EXPECT_FALSE(tests::Control<QPushButton>(*form, "UndoBtn1")->isVisible());
        EXPECT_EQ(form->Geometry().TableHeight, form->TableArea()->height());
        // The window is destroyed before the next case rewrites the file and opens another one.
        form.reset();
    }
}

TEST_F(MainWindowTest, ScreenClassesAndColours)
{
    struct Case {
        int height;
        int screenClass;
        unsigned colour;
    };
    // 767 is the last height in class 1 and 768 the first in class 2; both classes use the same
    // table colour.
    const Case cases[] = {{600, 1, 0x009900}, {767, 1, 0x009900}, {768, 2, 0x009900}, {1024, 2, 0x009900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        platform::SetScreenHeightOverride(c.height);
        OpenWindow();
        EXPECT_EQ(form->Geometry().ScreenClass, c.screenClass);
        EXPECT_EQ(form->TableArea()->BackgroundColor(), c.colour);
        // Class 1 has a shorter info panel, starting at 367 with 5 rows, and the Undo button 21
        // pixels past the table rather than 42.
        if (c.screenClass == 1) {
            EXPECT_EQ(form->Geometry().InfoPanelTop, 367);
            EXPECT_EQ(form->Geometry().InfoPanelRows, 5);
            EXPECT_EQ(tests::Control<QPushButton>(*form, "UndoBtn1")->x(), form->Geometry().TableWidth + 21);
        }
        form.reset();
    }
}

TEST_F(MainWindowTest, ScreenBelow600LinesTellsAndCloses)
{
    // One line under the 600-line limit puts the window in class 0 with a background of 0.
    platform::SetScreenHeightOverride(599);
    // The answer is given before the window is made, because the message comes on its own once the
    // window is activated.
    Expect(platform::MsgAnswer::Ok);
    form = std::make_unique<TForm1>();
    EXPECT_EQ(form->Geometry().ScreenClass, 0);
    EXPECT_EQ(form->TableArea()->BackgroundColor(), 0u);
    form->show();
    // The window system activates the shown window; the activation tells
    // the player and closes the window.
    ASSERT_TRUE(tests::SpinUntil([this] { return !messages.empty(); })) << "the window was never activated";
    EXPECT_EQ(messages[0].text,
              "This program requires screen resolution of \nat least 800 x 600, or 1024 x 768 pixels.");
    EXPECT_EQ(messages[0].caption, " Card Table Control");
    EXPECT_EQ(messages[0].icon, platform::MsgIcon::None);
    EXPECT_EQ(messages[0].buttons, platform::MsgButtons::Ok);
    // Once the player has been told, the window closes itself.
    EXPECT_TRUE(tests::SpinUntil([this] { return !form->isVisible(); }));
    // Told once: the window is on its way out.
    RunIdle();
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(MainWindowTest, ClosingWithoutGameAsksNothing)
{
    OpenWindow();
    // With no game, close is accepted at once and asks nothing.
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindowTest, ClosingDuringGameAsks)
{
    OpenWindow();
    // Both flags are set directly, with no deal, so closing sees a game in play. Timer1 is started
    // so the test can see whether an answer stops it.
    ChangeTable([](game2::Table& t) { t.GameRunning = t.GameDealt = true; });
    tests::Control<QTimer>(*form, "Timer1")->start();

    // No refuses the close and leaves the window shown, the game running and the timer going.
    Expect(platform::MsgAnswer::No);
    EXPECT_FALSE(form->close());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Quit game and exit ?");
    EXPECT_EQ(messages[0].caption, " Closing Event");
    EXPECT_EQ(messages[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->Session().Table().GameRunning);
    EXPECT_TRUE(tests::Control<QTimer>(*form, "Timer1")->isActive());

    // Yes accepts the close and clears both game flags.
    Expect(platform::MsgAnswer::Yes);
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->Session().Table().GameRunning);
    EXPECT_FALSE(form->Session().Table().GameDealt);
}

TEST_F(MainWindowTest, ExitAsksOnceDuringGame)
{
    OpenWindow();
    ChangeTable([](game2::Table& t) { t.GameRunning = t.GameDealt = true; });
    tests::Control<QTimer>(*form, "Timer1")->start();

    Expect(platform::MsgAnswer::No);
    // The same question on E&xit; No changes nothing.
    tests::Control<QAction>(*form, "GameExit1")->trigger();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(tests::Control<QTimer>(*form, "Timer1")->isActive());

    Expect(platform::MsgAnswer::Yes);
    tests::Control<QAction>(*form, "GameExit1")->trigger();
    EXPECT_EQ(messages.size(), 2u); // the close that follows does not ask again
    // After Yes the window is hidden, the timer stopped, and the card images and library released.
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(tests::Control<QTimer>(*form, "Timer1")->isActive());
    EXPECT_TRUE(form->TableArea()->ImagesReleased());
    EXPECT_FALSE(form->TableArea()->CardLibraryLoaded());
}

TEST_F(MainWindowTest, FirstRunWritesDefaultsAndUsesSmallCards)
{
    OpenWindow();
    // No file was written before OpenWindow, so the window must have written its defaults to this
    // path.
    QFile file(settingsDir.path() + "/Projects/Zuvuvoz2.0.ini");
    EXPECT_TRUE(file.exists());
    EXPECT_TRUE(form->Settings().OrigCardSize);
    EXPECT_TRUE(form->Settings().TransferInfo);
    EXPECT_FALSE(form->Settings().TimeDisplay);
    // The default speed setting gives a move delay of 3.
    EXPECT_EQ(form->TableArea()->MoveDelay(), 3);
}

TEST_F(MainWindowTest, BrokenSettingsEndStartUpWithTheirMessage)
{
    // Removing the Streak Losses line leaves exactly that key missing from an otherwise full file.
    WriteSettingsFile(settingsDir.path(), StoredSettings(1).replace("Streak Losses=0\n", ""));
    try {
        // Building the window must throw, and the error message must name the missing key; if the
        // constructor returns, FAIL ends the test.
        TForm1 window;
        FAIL() << "start-up went on";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Failed to get data for 'Streak Losses'");
    }
}

TEST_F(MainWindowTest, IdleHandlerAppliesCommandFlagsAndLoadsLibrary)
{
    OpenWindow();
    // The idle pass loads the card library and names it in the centre panel; with no game, the
    // three commands stay disabled.
    RunIdle();
    EXPECT_TRUE(form->TableArea()->CardLibraryLoaded());
    EXPECT_EQ(form->StatusText(StatusPanel::Centre), "Library used: QivRes1.DLL");
    EXPECT_FALSE(tests::Control<QAction>(*form, "MoveUndo1")->isEnabled());
    EXPECT_FALSE(tests::Control<QAction>(*form, "FinishGame1")->isEnabled());
    EXPECT_FALSE(tests::Control<QAction>(*form, "MoveShow1")->isEnabled());

    // The flags are only copied to the actions and buttons on the next idle pass, hence RunIdle
    // before the checks. The Undo and Show buttons follow their menu items.
    ChangeFlags([](GameFlags& f) { f.UndoEnabled = f.FinishEnabled = f.ShowEnabled = true; });
    RunIdle();
    EXPECT_TRUE(tests::Control<QAction>(*form, "MoveUndo1")->isEnabled());
    EXPECT_TRUE(tests::Control<QPushButton>(*form, "UndoBtn1")->isEnabled());
    EXPECT_TRUE(tests::Control<QAction>(*form, "FinishGame1")->isEnabled());
    EXPECT_TRUE(tests::Control<QAction>(*form, "MoveShow1")->isEnabled());
    EXPECT_TRUE(tests::Control<QPushButton>(*form, "ShowBtn1")->isEnabled());

    // Turning one flag off again shows each idle pass reads the flags anew and does not only
    // enable.
    ChangeFlags([](GameFlags& f) { f.UndoEnabled = false; });
    RunIdle();
    EXPECT_FALSE(tests::Control<QAction>(*form, "MoveUndo1")->isEnabled());
    EXPECT_FALSE(tests::Control<QPushButton>(*form, "UndoBtn1")->isEnabled());
}

TEST_F(MainWindowTest, HelpMenuOpensAboutBoxAndCalendarModally)
{
    OpenWindow();
    // Both windows live on the stack and are handed to the main window by Wire; the other two
    // windows are left null.
    TAboutBox about;
    TCalendarForm calendar;
    // Starting at 0,0 means the 130,200 seen below can only come from the menu command.
    about.move(0, 0); // the menu command places it
    ProgramWindows::Wire(*form, &calendar, nullptr, nullptr, &about);

    // Each command returns only when its window is closed again: what the
    // window is while it is up is looked at from inside its own event loop.
    struct Seen {
        bool shown = false;
        bool modal = false;
        QPoint place;
    };
    // The zero-delay timer is owned by the dialog and fires inside the dialog's own modal event
    // loop. It records what is seen there, then accept ends that loop, so trigger returns.
    // Capturing by reference works because trigger does not return before the timer has run.
    const auto lookAndClose = [](QDialog& window, Seen& seen) {
        QTimer::singleShot(0, &window, [&window, &seen] {
            seen.shown = window.isVisible();
            seen.modal = QApplication::activeModalWidget() == &window;
            seen.place = window.pos();
            window.accept();
        });
    };

    Seen aboutSeen;
    lookAndClose(about, aboutSeen);
    tests::Control<QAction>(*form, "HelpAbout1")->trigger();
    EXPECT_TRUE(aboutSeen.shown);
    EXPECT_TRUE(aboutSeen.modal);
    // The About box is placed at 130,200 by the command; the calendar's place is not checked.
    EXPECT_EQ(aboutSeen.place, QPoint(130, 200));
    EXPECT_FALSE(about.isVisible());

    Seen calendarSeen;
    lookAndClose(calendar, calendarSeen);
    tests::Control<QAction>(*form, "HelpDate")->trigger();
    EXPECT_TRUE(calendarSeen.shown);
    EXPECT_TRUE(calendarSeen.modal);
    EXPECT_FALSE(calendar.isVisible());
    // Neither command raised a message box.
    EXPECT_TRUE(messages.empty());
}
