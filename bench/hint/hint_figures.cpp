// SPDX-License-Identifier: GPL-3.0-or-later
// The hint's figures on numbered deals after a first move: the time from
// the command to its text in the status bar, median and slowest, and the
// longest pause of the window's event loop while the search runs (a 1 ms
// timer ticks all the while; a late tick is a pause).
//
// Usage: hint_figures [FIRST [LAST]]   (deals 1 to 1000 by default)
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise,
// with a settings folder of its own.
#include "game2/core/deal.h"
#include "game2/core/moves.h"
#include "game2/window/form1.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const unsigned first = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1;
    const unsigned last = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1000;
    QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    // The history of finished games goes there too, not to the user's.
    qputenv("XDG_DATA_HOME", settings.path().toLocal8Bit());
    platform::SetMessageResponder([](const platform::MessageRecord&) { return platform::MsgAnswer::Ok; });

    TForm1 form;
    form.show();
    QApplication::processEvents();
    form.LoadCardLibrary();
    const game2::CardLayout& layout = form.Geometry().Cards;

    // The event loop's pulse.
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = clock.nsecsElapsed();
    qint64 longestPause = 0;
    bool measuring = false;
    QTimer pulse;
    pulse.setInterval(1);
    QObject::connect(&pulse, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (measuring)
            longestPause = std::max(longestPause, now - lastTick);
        lastTick = now;
    });
    pulse.start();

    std::vector<double> times;
    int lines = 0, none = 0, late = 0;
    for (unsigned n = first; n <= last; ++n) {
        game2::Table t = game2::NumberedTable(n, layout, form.Settings().PileSuit);
        // A first move: the last card of the first Column that is no Ace
        // into Room 1.
        for (int k = 0; k < game2::ColumnCount; ++k)
            if (game2::PlayMove(t, layout, game2::ColumnPlace(k), game2::RoomPlace(0), 1))
                break;
        form.Session().LayTable(t);
        form.SetStatusText(StatusPanel::Right, QString());

        QApplication::processEvents();
        lastTick = clock.nsecsElapsed();
        measuring = true;
        const qint64 start = clock.nsecsElapsed();
        form.Session().Hint();
        while (!form.StatusText(StatusPanel::Right).startsWith("Hint:"))
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        times.push_back((clock.nsecsElapsed() - start) / 1e6);
        measuring = false;
        const QString text = form.StatusText(StatusPanel::Right);
        if (text.contains("->"))
            ++lines;
        else if (text.contains("no winning line"))
            ++none;
        else
            ++late;
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    std::printf("hint on deals %u-%u after a first move: %zu hints (%d moves, %d no line, %d no answer in time)\n",
                first, last, times.size(), lines, none, late);
    std::printf("command to text: median %.2f ms, 90th percentile %.2f ms, slowest %.1f ms\n",
                sorted[sorted.size() / 2], sorted[sorted.size() * 9 / 10], sorted.back());
    std::printf("longest pause of the event loop while the solver ran: %.2f ms\n", longestPause / 1e6);
    game2::Table idle = form.Session().Table();
    idle.GameRunning = idle.GameDealt = false;
    form.Session().LayTable(idle);
    return 0;
}
