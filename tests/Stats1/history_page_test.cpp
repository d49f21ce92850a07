// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics dialog's "History" page driven for real, headless: the
// summary page as it was beside it, the games newest first with each
// deal's best win, the note on damaged lines, "&Play Again" by mouse and
// by keys, "&Clear History" with each answer, and Delete leaving the
// history alone.
#include "Stats1/history_file.h"
#include "Stats1/history_page.h"
#include "tests/Stats1/stats_dialog_fixture.h"
#include "tests/support/history_folder.h"
#include "tests/support/window_helpers.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;
using stats1::FinishedGame;

// Parses an ISO date given in UTC, so the stored moment does not depend on the zone the test runs
// in; Local converts it back for what the table shows.
FinishedGame Game(const char* utc, std::uint32_t deal, bool won, int seconds, int moves)
{
    return {QDateTime::fromString(utc, Qt::ISODate), deal, won, seconds, moves};
}

class HistoryPageTest : public StatsDialogTest {
protected:
    // The folder is checked before the dialog fixture is set up, so a folder that could not be
    // made stops the test before any dialog exists.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        StatsDialogTest::SetUp();
    }

    void WriteGames(const std::vector<FinishedGame>& games, const QByteArray& extra = {})
    {
        // The file is replaced whole: the header line, one HistoryLine per game in the order
        // given, then the extra bytes exactly as passed, which lets a test put damaged lines after
        // the games.
        QByteArray text = QByteArray(stats1::HistoryHeader) + '\n';
        for (const FinishedGame& game : games)
            text += stats1::HistoryLine(game);
        ASSERT_TRUE(folder.Write(text + extra));
    }

    // Four games of three deals, the oldest first.
    void WriteFourGames()
    {
        // Deal 4242 is won twice, at 307 and 3723 seconds, so both of its rows show the shorter
        // win, 307 as "5:07". Deals 77 and 4294967295 are only lost, so they have no best win.
        WriteGames({Game("2026-03-01T10:00:00Z", 4242, true, 307, 85), Game("2026-03-02T11:30:00Z", 77, false, 42, 12),
                    Game("2026-03-03T12:45:00Z", 4242, true, 3723, 140),
                    Game("2026-03-04T09:05:00Z", 4294967295u, false, 5, 1)});
    }

    QTableWidget* Table() const { return dialog->History()->Table(); }
    // Found by object name; the tests read its text, so the page must keep that name on the label.
    QLabel* Note() const { return dialog->findChild<QLabel*>("HistoryNote"); }

    // The table as it reads, row by row.
    std::vector<std::vector<std::string>> Rows() const
    {
        std::vector<std::vector<std::string>> rows;
        // A missing item reads as "(none)", so an empty cell and a cell with no item compare
        // differently against the expected rows.
        for (int r = 0; r < Table()->rowCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < Table()->columnCount(); ++c)
                row.push_back(Table()->item(r, c) ? Table()->item(r, c)->text().toStdString() : "(none)");
            rows.push_back(row);
        }
        return rows;
    }

    static std::string Local(const char* utc)
    {
        // Formats the way the Date column is expected to read, in the machine's local zone, so the
        // expected rows hold wherever the test runs.
        return QDateTime::fromString(utc, Qt::ISODate).toLocalTime().toString("yyyy-MM-dd hh:mm").toStdString();
    }

    // The dialog on its history page, as the file holds it now, active.
    void ShowHistory()
    {
        ShowDialog();
        dialog->activateWindow();
        // Key clicks and focus checks later in a test need the dialog to be the active window, not
        // only shown.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        // Going to index 0 first makes the move to the history page a real change of page, even
        // when the history was already the current page.
        dialog->Pages()->setCurrentIndex(0);
        dialog->Pages()->setCurrentWidget(dialog->History());
        QApplication::processEvents();
    }

    tests::HistoryFolder folder;
};

// The summary keeps its panel at the size and place it was laid out at;
// the tab bar above it is all the dialog grows by.
TEST_F(HistoryPageTest, TheSummaryPageStaysAsItWasBesideTheHistory)
{
    ShowDialog();
    QTabWidget* pages = dialog->Pages();
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), "&Summary");
    EXPECT_EQ(pages->tabText(1), "&History");
    auto* panel = dialog->findChild<QFrame*>("Panel1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(pages->widget(0), panel);
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 365, 416));
    // A tab bar of zero height would let the size checks below pass without the bar being there,
    // so a real height is required first.
    const int bar = pages->tabBar()->height();
    EXPECT_GT(bar, 10);
    EXPECT_EQ(dialog->size(), QSize(365, 416 + bar));
    // A minimum equal to the maximum means the dialog cannot be resized by hand.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_EQ(panel->mapTo(dialog.get(), QPoint(0, 0)), QPoint(0, bar));

    // The history is wider, for its columns; the summary comes back as it was.
    pages->setCurrentIndex(1);
    EXPECT_EQ(dialog->History()->size(), QSize(480, 416));
    EXPECT_EQ(dialog->size(), QSize(480, 416 + bar));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    pages->setCurrentIndex(0);
    EXPECT_EQ(dialog->size(), QSize(365, 416 + bar));
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 365, 416));

    // Each opening starts on the summary with OK focused, wherever it was.
    dialog->hide();
    pages->setCurrentIndex(1);
    QWidget* focusOnOpen = nullptr;
    int shownOnOpen = -1;
    // The page and the focus are read inside the modal loop, while the dialog is open, before
    // done(0) closes it.
    RunModal(*dialog, [&] {
        focusOnOpen = dialog->focusWidget();
        shownOnOpen = pages->currentIndex();
        dialog->done(0);
    });
    EXPECT_EQ(shownOnOpen, 0);
    EXPECT_EQ(focusOnOpen, Button("BitBtn1"));
}

TEST_F(HistoryPageTest, GamesShowNewestFirstWithTheBestWinOfTheirDeal)
{
    WriteFourGames();
    ShowHistory();
    // Rows run newest first. 5 seconds reads "0:05" and 3723 seconds reads "1:02:03". The best win
    // column is empty for a deal with no win.
    const std::vector<std::vector<std::string>> expected = {
        {Local("2026-03-04T09:05:00Z"), "4294967295", "lost", "0:05", "1", ""},
        {Local("2026-03-03T12:45:00Z"), "4242", "won", "1:02:03", "140", "5:07"},
        {Local("2026-03-02T11:30:00Z"), "77", "lost", "0:42", "12", ""},
        {Local("2026-03-01T10:00:00Z"), "4242", "won", "5:07", "85", "5:07"},
    };
    EXPECT_EQ(Rows(), expected);
    // Set TARVOLA_GRAB_DIR to keep a picture of the page for a look.
    if (const QByteArray dir = qgetenv("TARVOLA_GRAB_DIR"); !dir.isEmpty())
        dialog->grab().save(QString::fromLocal8Bit(dir) + "/stats1-history.png");
    QStringList headers;
    int widths = 0;
    // The summed widths must fit in the viewport, so no column is cut off or needs a horizontal
    // scroll bar.
    for (int c = 0; c < Table()->columnCount(); ++c) {
        headers << Table()->horizontalHeaderItem(c)->text();
        widths += Table()->columnWidth(c);
    }
    EXPECT_EQ(headers, QStringList({"Date", "Deal", "Result", "Time", "Moves", "Best win"}));
    EXPECT_LE(widths, Table()->viewport()->width()) << "every column shows without scrolling";
    EXPECT_EQ(Note()->text(), "");
    // The newest row starts selected, so Play Again works at once without a choice.
    EXPECT_EQ(dialog->History()->SelectedDeal(), 4294967295u) << "the newest game is selected";
    EXPECT_TRUE(Button("PlayAgainBtn")->isEnabled());
    EXPECT_TRUE(Button("ClearHistoryBtn")->isEnabled());

    // A screen reader finds the table by its name and reads each cell.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Table());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), "Finished games");
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), 4);
    EXPECT_EQ(cells->columnDescription(5), "Best win");
    // Row 1 is the 3723-second win of deal 4242, and column 3 is Time.
    QAccessibleInterface* cell = cells->cellAt(1, 3);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "1:02:03");
}

TEST_F(HistoryPageTest, TheNoteTellsOfDamagedLinesAndOfNoGames)
{
    const QByteArray good = stats1::HistoryLine(Game("2026-03-01T10:00:00Z", 9, true, 60, 70));
    struct Case {
        const char* what;
        // A null array means no file is written. An empty file would still be a file, and the
        // Clear button treats the two differently.
        QByteArray file; // nothing: no file at all
        int rows;
        const char* note;
    };
    const Case cases[] = {
        {"no file", {}, 0, "No finished games yet."},
        {"header only", QByteArray(stats1::HistoryHeader) + '\n', 0, "No finished games yet."},
        {"one damaged", good + "2026-03-01T10:00:00Z,9,won,sixty,70\n", 1, "1 damaged line skipped."},
        {"two damaged", "garbage\n" + good + "a,b,c,d,e\n" + good, 2, "2 damaged lines skipped."},
        {"only damaged",
         "\x7f"
         "ELF\x01\x02\n\xff\xfe\n",
         0, "2 damaged lines skipped."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts by removing the file left by the case before it.
        QFile::remove(folder.FilePath());
        if (!c.file.isNull()) {
            ASSERT_TRUE(folder.Write(c.file));
        }
        ShowHistory();
        EXPECT_EQ(Table()->rowCount(), c.rows);
        EXPECT_EQ(Note()->text().toStdString(), c.note);
        EXPECT_TRUE(Note()->isVisible());
        // Play Again needs a game row. Clear needs only a non-empty file, so a file holding only
        // the header or only damaged lines can still be cleared.
        EXPECT_EQ(Button("PlayAgainBtn")->isEnabled(), c.rows > 0);
        EXPECT_EQ(Button("ClearHistoryBtn")->isEnabled(), !c.file.isEmpty());
        // Hidden so that the next ShowHistory opens the dialog again and reads the next case's
        // file.
        dialog->hide();
    }
}

// "&Play Again" by each way there is to it: the selected game's deal is
// asked for, and the dialog closes.
TEST_F(HistoryPageTest, PlayAgainAsksForTheSelectedDealAndCloses)
{
    struct Case {
        const char* what;
        std::function<void(QTableWidget* table, QPushButton* playAgain)> act;
        std::uint32_t deal;
    };
    const Case cases[] = {
        {"the button, newest game",
         [](QTableWidget*, QPushButton* playAgain) { QTest::mouseClick(playAgain, Qt::LeftButton); }, 4294967295u},
        {"Alt+P on the second game",
         [](QTableWidget* table, QPushButton*) {
             table->selectRow(1);
             QTest::keyClick(table, Qt::Key_P, Qt::AltModifier);
         },
         4242},
        {"Down, Down, Enter",
         [](QTableWidget* table, QPushButton*) {
             QTest::keyClick(table, Qt::Key_Down);
             QTest::keyClick(table, Qt::Key_Down);
             QTest::keyClick(table, Qt::Key_Return);
         },
         77},
        {"a double click on the oldest game",
         [](QTableWidget* table, QPushButton*) {
             // The single click selects the oldest row before the double click, so the double
             // click acts on row 3, deal 4242.
             const QRect cell = table->visualRect(table->model()->index(3, 1));
             QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
             QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
         },
         4242},
    };
    WriteFourGames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new spy for each case, so each case counts only its own request.
        QSignalSpy asked(dialog.get(), &TStats1Dlg::PlayAgainRequested);
        bool onHistory = false;
        const int result = RunModal(*dialog, [&] {
            // Ctrl+Tab from OK goes to the history, the keyboard on its games.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            // Checked inside the modal loop, right after Ctrl+Tab, before the action moves focus
            // or closes the dialog.
            onHistory = dialog->Pages()->currentWidget() == dialog->History() && Table()->hasFocus();
            c.act(Table(), Button("PlayAgainBtn"));
        });
        EXPECT_TRUE(onHistory);
        EXPECT_EQ(result, QDialog::Accepted);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0][0].value<quint32>(), c.deal);
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(HistoryPageTest, TheHistoryPageByItsMnemonicAndTabRoundItsControls)
{
    WriteFourGames();
    std::vector<std::string> focusChain;
    int result = 0;
    result = RunModal(*dialog, [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
        // Five Tabs from the table visit the table, Play Again, Clear and Close, then come back
        // round to the table.
        for (int i = 0; i < 5; ++i) {
            focusChain.push_back(QApplication::focusWidget()->objectName().toStdString());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Back to the summary by its mnemonic: OK has the keyboard again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        focusChain.push_back(QApplication::focusWidget()->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        // Shift+Tab from the table, just reached by Ctrl+Tab, goes backwards round the chain to
        // Close.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        focusChain.push_back(QApplication::focusWidget()->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // Close
    });
    EXPECT_EQ(focusChain,
              (std::vector<std::string>{"HistoryTable", "PlayAgainBtn", "ClearHistoryBtn", "CloseBtn", "HistoryTable",
                                        "BitBtn1", "CloseBtn"}));
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(pauses, std::vector<int>{10}) << "Close closes as OK does";
}

TEST_F(HistoryPageTest, ClearHistoryAsksFirstAndEmptiesTheFile)
{
    WriteFourGames();
    const QByteArray before = folder.Read();
    QByteArray afterNo;
    int rowsAfterNo = 0;
    RunModal(*dialog, [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
        // The answers are set before each click, so the first confirmation gets No and the second
        // gets Yes.
        answers = {MsgAnswer::No};
        QTest::mouseClick(Button("ClearHistoryBtn"), Qt::LeftButton);
        afterNo = folder.Read();
        rowsAfterNo = Table()->rowCount();
        answers = {MsgAnswer::Yes};
        // A mnemonic presses its button as a click that shows, a moment later.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        // The Alt+C press reaches the button a moment later, so the test waits for the second box
        // instead of checking at once.
        EXPECT_TRUE(tests::SpinUntil([&] { return messages.size() == 2; }));
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
        dialog->done(0);
    });
    ASSERT_EQ(messages.size(), 2u);
    // Both boxes ask the same question with the same buttons; only the answer differs.
    ExpectBox(messages[0], "Clear the history of all finished games ?", " Game History", MsgIcon::None,
              MsgButtons::YesNo);
    ExpectBox(messages[1], "Clear the history of all finished games ?", " Game History", MsgIcon::None,
              MsgButtons::YesNo);
    EXPECT_EQ(afterNo, before) << "No keeps every game";
    EXPECT_EQ(rowsAfterNo, 4);

    // After Yes the file is still there but empty, which reads back as no games, so both buttons
    // turn off.
    EXPECT_TRUE(QFileInfo::exists(folder.FilePath()));
    EXPECT_EQ(folder.Read(), "");
    EXPECT_EQ(Table()->rowCount(), 0);
    EXPECT_EQ(Note()->text(), "No finished games yet.");
    EXPECT_FALSE(Button("ClearHistoryBtn")->isEnabled());
    EXPECT_FALSE(Button("PlayAgainBtn")->isEnabled());
}

TEST_F(HistoryPageTest, AHistoryThatCannotBeClearedIsToldAndShownAsItIs)
{
    WriteFourGames();
    ShowHistory();
    // The file's place taken by a folder holding the games' file.
    ASSERT_TRUE(QFile::remove(folder.FilePath()));
    // A folder now stands where the file was, so clearing fails and reading it back is an error.
    ASSERT_TRUE(QDir().mkpath(folder.FilePath()));
    // Yes confirms the clear, and Ok closes the error box that follows.
    answers = {MsgAnswer::Yes, MsgAnswer::Ok};
    QTest::mouseClick(Button("ClearHistoryBtn"), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].text.startsWith("Failed to clear the history file '" + folder.FilePath() + "': "))
        << messages[1].text.toStdString();
    EXPECT_EQ(messages[1].icon, MsgIcon::Error);
    EXPECT_EQ(messages[1].owner, dialog.get());
    // After the failed clear the page is read again, and its note shows the read error from the
    // folder instead of an empty list.
    EXPECT_TRUE(Note()->text().startsWith("The history file could not be read: ")) << Note()->text().toStdString();
}

// Delete wipes the totals only: the history file is not touched.
TEST_F(HistoryPageTest, DeleteKeepsTheHistory)
{
    WriteFourGames();
    const QByteArray before = folder.Read();
    // Totals that are not zero, so ExpectCounts can show that Delete really reset them.
    stored.GamesWon = 2;
    stored.GamesLost = 2;
    sessionWon = 1;
    ShowDialog();
    answers = {MsgAnswer::Yes};
    ClickDelete();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Delete all statistics ?");
    ExpectCounts(0, 0, 0, 0, 0, 0, 0);
    // The file matches byte for byte, and the page still lists all four games after Delete.
    EXPECT_EQ(folder.Read(), before);
    dialog->Pages()->setCurrentWidget(dialog->History());
    EXPECT_EQ(Table()->rowCount(), 4);
}

TEST(HistoryDurationTest, MinutesAndSecondsThenHours)
{
    // Below an hour the format is minutes:seconds with the minutes unpadded, so 307 reads "5:07".
    // From 3600 on it adds hours, so 3723 reads "1:02:03".
    const std::pair<int, const char*> cases[] = {
        {0, "0:00"},       {7, "0:07"},       {307, "5:07"},       {3599, "59:59"},
        {3600, "1:00:00"}, {3723, "1:02:03"}, {86399, "23:59:59"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(HistoryDurationText(seconds).toStdString(), text) << seconds;
}

} // namespace
