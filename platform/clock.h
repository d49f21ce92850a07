// SPDX-License-Identifier: GPL-3.0-or-later
// Time of day, calendar seconds and the user's long time format. Tests may
// fix the clock in-process.
#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

#include <optional>

namespace platform {

// The current time of day as a fraction of a day (0 <= t < 1).
double TimeOfDay();
// Whole seconds since 1970-01-01 00:00:00 UTC.
qint64 CalendarSeconds();
// A time of day (fraction of a day) in the user's long time format: hours,
// minutes and seconds in the locale's own order and separators, with its
// AM/PM marker where it uses one, but without a time zone name.
QString LongTimeText(double timeOfDay, const QLocale& locale = QLocale::system());
// A QTime format pattern without its time zone fields ("t" ...) and the
// blanks that separated them; quoted literal text is kept as it stands.
QString WithoutTimeZone(const QString& timePattern);

// Test seam: fixed values until cleared with std::nullopt.
void SetTimeOfDayOverride(std::optional<double> timeOfDay);
void SetCalendarSecondsOverride(std::optional<qint64> seconds);

} // namespace platform
