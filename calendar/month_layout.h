// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the days of a month sit in the 7 x 7 calendar grid: row 0 is the
// weekday header (Monday .. Sunday), rows 1..6 hold the day numbers.

namespace calendar {

inline constexpr int GridColumns = 7;
inline constexpr int GridRows = 7;

// True for years with a 29th of February (Gregorian rule).
bool IsLeapYear(int year);

int DaysInMonth(int year, int month);

// Weekday of the 1st of the month, 1 = Sunday .. 7 = Saturday.
int FirstWeekday(int year, int month);

// The day number shown in cell (col, row), or 0 when the cell stays empty
// (header row, before the 1st, after the last day, outside the grid).
int DayInCell(int year, int month, int col, int row);

// Day offset of the month: the day that column 0 of row 1 would show.
int MonthOffset(int year, int month);

} // namespace calendar
