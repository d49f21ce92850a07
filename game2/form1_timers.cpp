// The three timers of the main window: the playing time, the refresh of
// the next-move panel, and the time-out of the table lock. Each handler
// stops its own timer and starts it again only when it should tick once
// more.
#include "game2/form1.h"

#include "platform/clock.h"
#include "game2/core/table_state.h"

#include <QCoreApplication>
#include <QTimer>

#include <cmath>

using game2::G;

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

void TForm1::Timer1Timer()
{
    Timer1->stop();
    if (!G.GameRunning || !G.TimeDisplay)
        return;
    TimeNow = platform::TimeOfDay();
    PlayingTime = GameStartTime - TimeNow;
    // A game that runs past midnight started "later" in the day than now:
    // the day that passed keeps the elapsed time right.
    if (PlayingTime > 0.0)
        PlayingTime -= 1.0;
    SetStatusText(2, "Playing Time: mins " + FormatPlayingTime(PlayingTime) + " secs");
    Timer1->start();
}

void TForm1::Timer2Timer()
{
    Timer2->stop();
    if (!G.GameRunning || !CheckActive)
        return;
    if (ShowMoves && G.SelectState == 0)
        PanelRedraw = true;
    QCoreApplication::processEvents();
    Timer2->start();
}

void TForm1::Timer3Timer()
{
    Timer3->stop();
    if (CanvasLock.LockCount() != 0)
        LockTimedOut = true;
}
