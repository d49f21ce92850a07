// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/session/playing_time.h"

#include <cmath>

namespace {

constexpr long long MsPerDay = 24LL * 60 * 60 * 1000;

// The time-of-day part of the magnitude, to the millisecond.
long long Milliseconds(double dayFraction)
{
    double magnitude = std::fabs(dayFraction);
    magnitude -= std::floor(magnitude);
    return std::llround(magnitude * MsPerDay) % MsPerDay;
}

} // namespace

QString FormatPlayingTime(double dayFraction)
{
    // Minutes within the hour and seconds.
    const long long ms = Milliseconds(dayFraction);
    const long long seconds = (ms / 1000) % 60;
    const long long minutes = (ms / 60000) % 60;
    return QString("%1 : %2").arg(minutes, 2, 10, QChar('0')).arg(seconds, 2, 10, QChar('0'));
}

double PlayingTimeBetween(double startTime, double now)
{
    // A game that runs past midnight started "later" in the day than now:
    // the day that passed keeps the elapsed time right. Whole hours are not
    // shown, so whole days do not matter either.
    double playing = startTime - now;
    if (playing > 0.0)
        playing -= 1.0;
    return playing;
}

int PlayingSeconds(double dayFraction) { return static_cast<int>(Milliseconds(dayFraction) / 1000); }
