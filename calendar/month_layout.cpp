// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/month_layout.h"

namespace calendar {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && IsLeapYear(year))
        return 29;
    return days[month - 1];
}

int FirstWeekday(int year, int month)
{
    // Sakamoto's method, 0 = Sunday; valid for the proleptic Gregorian calendar.
    static constexpr int t[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    int y = year;
    if (month < 3)
        --y;
    int w = (y + y / 4 - y / 100 + y / 400 + t[month - 1] + 1) % 7;
    if (w < 0)
        w += 7;
    return w + 1;
}

int MonthOffset(int year, int month)
{
    // The week starts on Monday; a month starting on Sunday would put its
    // 1st into the header row, so it moves one week down instead.
    const int first = FirstWeekday(year, month);
    const int offset = 2 - ((first - 1 + 7) % 7);
    return offset == 2 ? -5 : offset;
}

int DayInCell(int year, int month, int col, int row)
{
    if (col < 0 || col >= GridColumns || row < 1 || row >= GridRows)
        return 0;
    if (month < 1 || month > 12)
        return 0;
    const int day = MonthOffset(year, month) + col + (row - 1) * 7;
    return day >= 1 && day <= DaysInMonth(year, month) ? day : 0;
}

} // namespace calendar
