#include "platform/clock.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace platform {

namespace {
std::optional<double> timeOverride;
std::optional<qint64> secondsOverride;
constexpr double MsecsPerDay = 86400000.0;
} // namespace

void SetTimeOfDayOverride(std::optional<double> timeOfDay) { timeOverride = timeOfDay; }
void SetCalendarSecondsOverride(std::optional<qint64> seconds) { secondsOverride = seconds; }

double TimeOfDay()
{
    if (timeOverride)
        return *timeOverride;
    return QTime::currentTime().msecsSinceStartOfDay() / MsecsPerDay;
}

qint64 CalendarSeconds()
{
    if (secondsOverride)
        return *secondsOverride;
    return QDateTime::currentSecsSinceEpoch();
}

QString LongTimeText(double timeOfDay)
{
    double day = timeOfDay - std::floor(timeOfDay);
    const int msecs = static_cast<int>(std::lround(day * MsecsPerDay)) % 86400000;
    return QLocale::system().toString(QTime::fromMSecsSinceStartOfDay(msecs), QLocale::LongFormat);
}

} // namespace platform
