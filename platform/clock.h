// Time of day, calendar seconds and the user's long time format. Tests may
// fix the clock in-process.
#pragma once

#include <QString>
#include <QTime>

#include <optional>

namespace platform {

// The current time of day as a fraction of a day (0 <= t < 1).
double TimeOfDay();
// Whole seconds since 1970-01-01 00:00:00 UTC.
qint64 CalendarSeconds();
// A time of day (fraction of a day) in the user's long time format.
QString LongTimeText(double timeOfDay);

// Test seam: fixed values until cleared with std::nullopt.
void SetTimeOfDayOverride(std::optional<double> timeOfDay);
void SetCalendarSecondsOverride(std::optional<qint64> seconds);

} // namespace platform
