// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/calendar_grid.h"
#include "calendar/month_layout.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Every day of the month appears exactly once, in order, and every cell
// shows what the placement rule says; the rest of the grid is empty.
void ExpectMonthLayout(const TCalendarGrid& grid)
{
    const QDate d = grid.date();
    int expected = 1;
    for (int row = 1; row < 7; ++row) {
        for (int col = 0; col < 7; ++col) {
            const int day = grid.dayAt(col, row);
            if (day == 0)
                continue;
            EXPECT_EQ(day, expected) << "cell " << col << "," << row;
            const QDate cellDate(d.year(), d.month(), day);
            EXPECT_EQ(cellDate.dayOfWeek(), col + 1) << "day " << day << " in the wrong column";
            ++expected;
        }
    }
    EXPECT_EQ(expected - 1, d.daysInMonth());
    for (int col = 0; col < 7; ++col)
        EXPECT_EQ(grid.dayAt(col, 0), 0);
}

} // namespace

TEST(MonthLayout, FirstDayPlacementAndMonthLength)
{
    struct Case {
        int year, month;
        int firstCol, firstRow;
        int days;
    };
    const Case cases[] = {
        {2024, 1, 0, 1, 31},  // starts on Monday: first column
        {2023, 10, 6, 1, 31}, // starts on Sunday: last column of row 1, not the header
        {2024, 9, 6, 1, 30},  // Sunday again, a 30-day month
        {2024, 2, 3, 1, 29},  // leap year
        {2023, 2, 2, 1, 28},  // common year
        {1900, 2, 3, 1, 28},  // century, not a leap year
        {2000, 2, 1, 1, 29},  // divisible by 400, a leap year
        {2021, 2, 0, 1, 28},  // 28 days starting Monday fill exactly rows 1..4
        {2026, 3, 6, 1, 31},  // Sunday start with 31 days reaches row 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        EXPECT_EQ(calendar::DayInCell(c.year, c.month, c.firstCol, c.firstRow), 1);
        EXPECT_EQ(calendar::DaysInMonth(c.year, c.month), c.days);
        TCalendarGrid grid(nullptr, QDate(c.year, c.month, 1));
        EXPECT_EQ(grid.cellOfDay(1), QPoint(c.firstCol, c.firstRow));
        EXPECT_NE(grid.cellOfDay(c.days), QPoint(-1, -1));
        EXPECT_EQ(grid.cellOfDay(c.days + 1), QPoint(-1, -1));
        ExpectMonthLayout(grid);
    }
    // 2026-03 needs the sixth row: the 31st is a Tuesday in row 6.
    EXPECT_EQ(calendar::DayInCell(2026, 3, 1, 6), 31);
}

TEST(MonthLayout, AgreesWithTheGregorianCalendarOverFourCenturies)
{
    for (int year = 1800; year <= 2200; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const QDate first(year, month, 1);
            ASSERT_EQ(calendar::DaysInMonth(year, month), first.daysInMonth()) << year << "-" << month;
            ASSERT_EQ(calendar::FirstWeekday(year, month), first.dayOfWeek() % 7 + 1) << year << "-" << month;
        }
    }
}

TEST(MonthLayout, CellsOutsideTheGridAreEmpty)
{
    EXPECT_EQ(calendar::DayInCell(2024, 1, -1, 1), 0);
    EXPECT_EQ(calendar::DayInCell(2024, 1, 7, 1), 0);
    EXPECT_EQ(calendar::DayInCell(2024, 1, 0, 7), 0);
    EXPECT_EQ(calendar::DayInCell(2024, 1, 0, 0), 0);
    EXPECT_EQ(calendar::DayInCell(2024, 13, 0, 1), 0);
}

class CalendarGridTest : public testing::Test {
protected:
    // October 2023: the 1st is a Sunday (row 1, col 6), the 31st a Tuesday
    // (row 6, col 1); row 1 cols 0..5 are empty.
    TCalendarGrid grid{nullptr, QDate(2023, 10, 15)};

    void SetUp() override
    {
        grid.resize(320, 120);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.activateWindow();
        grid.setFocus();
    }

    void clickCell(int col, int row)
    {
        QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, grid.cellRect(col, row).center());
    }
};

TEST_F(CalendarGridTest, TakesTheDateGivenAtCreationAndSelectsItsCell)
{
    EXPECT_EQ(grid.date(), QDate(2023, 10, 15));
    EXPECT_EQ(grid.selectedCell(), QPoint(6, 3)); // Sunday the 15th
    EXPECT_EQ(grid.focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    EXPECT_EQ(grid.focusPolicy() & Qt::ClickFocus, Qt::ClickFocus);
}

TEST_F(CalendarGridTest, CellsTileTheWidgetWithoutOverlap)
{
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 7; ++col) {
            const QRect cell = grid.cellRect(col, row);
            EXPECT_GE(cell.width(), 320 / 7 - 2);
            EXPECT_GE(cell.height(), 120 / 7 - 2);
            EXPECT_TRUE(grid.rect().contains(cell));
            EXPECT_EQ(grid.cellAt(cell.center()), QPoint(col, row));
            if (col < 6) {
                EXPECT_FALSE(cell.intersects(grid.cellRect(col + 1, row)));
            }
        }
    }
}

TEST_F(CalendarGridTest, ClickSelectsDaysButNotEmptyCellsOrTheHeader)
{
    QSignalSpy changed(&grid, &TCalendarGrid::dateChanged);
    clickCell(2, 5); // Wednesday the 25th
    EXPECT_EQ(grid.date(), QDate(2023, 10, 25));
    EXPECT_EQ(grid.selectedCell(), QPoint(2, 5));
    EXPECT_EQ(changed.count(), 1);

    clickCell(6, 1); // the 1st, a Sunday
    EXPECT_EQ(grid.date(), QDate(2023, 10, 1));

    struct Cell {
        int col, row;
    };
    for (const Cell c : {Cell{0, 1}, Cell{5, 1}, Cell{2, 6}, Cell{6, 6}, Cell{0, 0}, Cell{6, 0}}) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        clickCell(c.col, c.row);
        EXPECT_EQ(grid.date(), QDate(2023, 10, 1));
    }
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(grid.hasFocus());
}

TEST_F(CalendarGridTest, ArrowKeysMoveWithinTheMonthAndStopAtItsEnds)
{
    struct Step {
        Qt::Key key;
        QDate after;
    };
    // From Sunday the 15th (col 6, row 3).
    const Step steps[] = {
        {Qt::Key_Right, QDate(2023, 10, 15)}, // last column: no wrap
        {Qt::Key_Left, QDate(2023, 10, 14)},  {Qt::Key_Right, QDate(2023, 10, 15)}, {Qt::Key_Up, QDate(2023, 10, 8)},
        {Qt::Key_Up, QDate(2023, 10, 1)},     {Qt::Key_Up, QDate(2023, 10, 1)}, // would enter the header
        {Qt::Key_Left, QDate(2023, 10, 1)}, // would enter the empty cell before the 1st
        {Qt::Key_Down, QDate(2023, 10, 8)},   {Qt::Key_Down, QDate(2023, 10, 15)},  {Qt::Key_Down, QDate(2023, 10, 22)},
        {Qt::Key_Down, QDate(2023, 10, 29)},  {Qt::Key_Down, QDate(2023, 10, 29)}, // below is empty (would be Nov 5)
        {Qt::Key_Left, QDate(2023, 10, 28)},  {Qt::Key_Left, QDate(2023, 10, 27)},  {Qt::Key_Left, QDate(2023, 10, 26)},
        {Qt::Key_Left, QDate(2023, 10, 25)},  {Qt::Key_Down, QDate(2023, 10, 25)}, // row 6 col 2 is empty
        {Qt::Key_Left, QDate(2023, 10, 24)},  {Qt::Key_Down, QDate(2023, 10, 31)}, // the last day, row 6
        {Qt::Key_Right, QDate(2023, 10, 31)},                                      // would leave the month
        {Qt::Key_Down, QDate(2023, 10, 31)},                                       // off the grid
        {Qt::Key_Left, QDate(2023, 10, 30)},  {Qt::Key_Left, QDate(2023, 10, 30)}, // first column: no wrap
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "step " << i++);
        QTest::keyClick(&grid, s.key);
        EXPECT_EQ(grid.date(), s.after);
    }
}

TEST_F(CalendarGridTest, SetDateChangesTheShownMonthAndIgnoresInvalidDates)
{
    grid.setDate(QDate(2024, 1, 1));
    EXPECT_EQ(grid.dayAt(0, 1), 1);
    EXPECT_EQ(grid.selectedCell(), QPoint(0, 1));
    grid.setDate(QDate());
    EXPECT_EQ(grid.date(), QDate(2024, 1, 1));
}

TEST_F(CalendarGridTest, PaintsHeaderNamesAndHighlightsTheSelectedDay)
{
    const QImage shot = grid.grab().toImage();
    const QPoint selected = grid.cellRect(6, 3).topLeft() + QPoint(1, 1);
    const QPoint other = grid.cellRect(5, 3).topLeft() + QPoint(1, 1);
    EXPECT_EQ(shot.pixelColor(selected), grid.palette().color(QPalette::Highlight));
    EXPECT_EQ(shot.pixelColor(other), grid.palette().color(QPalette::Base));

    // The header row is drawn in the button colour and carries text.
    const QRect header = grid.cellRect(0, 0);
    bool inked = false;
    for (int y = header.top(); y <= header.bottom(); ++y)
        for (int x = header.left(); x <= header.right(); ++x)
            inked |= shot.pixelColor(x, y) != grid.palette().color(QPalette::Button);
    EXPECT_TRUE(inked);
    EXPECT_FALSE(QLocale::system().dayName(1, QLocale::ShortFormat).isEmpty());

    clickCell(0, 2);
    const QImage after = grid.grab().toImage();
    EXPECT_EQ(after.pixelColor(grid.cellRect(0, 2).topLeft() + QPoint(1, 1)),
              grid.palette().color(QPalette::Highlight));
    EXPECT_EQ(after.pixelColor(selected), grid.palette().color(QPalette::Base));
}
