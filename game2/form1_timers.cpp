// The three timers of the main window: the playing time, the refresh of
// the next-move panel, and the time-out of the table lock. Each handler
// stops its own timer and starts it again only when it should tick once
// more.
#include "game2/form1.h"

#include "platform/clock.h"
#include "game2/core/table.h"

#include <QCoreApplication>
#include <QTimer>

#include <cmath>


QString TForm1::FormatPlayingTime(double dayFraction)
{
    // The time-of-day part of the magnitude, to the millisecond, then
    // minutes within the hour and seconds.
    double magnitude = std::fabs(dayFraction);
    magnitude -= std::floor(magnitude);
    constexpr long long MsPerDay = 24LL * 60 * 60 * 1000;
    long long ms = std::llround(magnitude * MsPerDay) % MsPerDay;
    const long long seconds = (ms / 1000) % 60;
    const long long minutes = (ms / 60000) % 60;
    return QString("%1 : %2").arg(minutes, 2, 10, QChar('0')).arg(seconds, 2, 10, QChar('0'));
}

double TForm1::PlayingTimeBetween(double startTime, double now)
{
    // A game that runs past midnight started "later" in the day than now:
    // the day that passed keeps the elapsed time right. Whole hours are not
    // shown, so whole days do not matter either.
    double playing = startTime - now;
    if (playing > 0.0)
        playing -= 1.0;
    return playing;
}

void TForm1::Timer1Timer()
{
    timer1_->stop();
    if (!table_.GameRunning || !settings_.TimeDisplay)
        return;
    timeNow_ = platform::TimeOfDay();
    playingTime_ = PlayingTimeBetween(gameStartTime_, timeNow_);
    SetStatusText(2, "Playing Time: mins " + FormatPlayingTime(playingTime_) + " secs");
    timer1_->start();
}

void TForm1::Timer2Timer()
{
    timer2_->stop();
    if (!table_.GameRunning || !flags_.CheckActive)
        return;
    if (flags_.ShowMoves && table_.SelectState == game2::Selection::None)
        flags_.PanelRedraw = true;
    QCoreApplication::processEvents();
    timer2_->start();
}

void TForm1::Timer3Timer()
{
    lock_.TimedOut();
}
