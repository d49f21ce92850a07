// SPDX-License-Identifier: GPL-3.0-or-later
// Driving the event loop and the timers from window tests without waiting
// for the wall clock: the loop is run until something has happened, and a
// timer's time-out is delivered when the test wants it.
#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <QTimerEvent>

#include <functional>

namespace tests {

// Runs the event loop through `times` idle moments: each time it is about
// to wait for more events (when a window's idle handler runs), and then
// goes on at once. Events queued at one moment are handled before the next.
inline void RunIdle(int times = 3)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || times <= 0)
        return;
    int seen = 0;
    QEventLoop loop;
    const QMetaObject::Connection idle =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
            if (++seen >= times)
                loop.quit();
            else
                dispatcher->wakeUp();
        });
    loop.exec();
    QObject::disconnect(idle);
}

// Runs the event loop, waiting for events as the program does (so the idle
// handlers run), until `done` holds. The guard only keeps a test that
// never gets there from hanging; it is no part of what the test checks.
// Returns whether `done` holds.
inline bool SpinUntil(const std::function<bool()>& done, int guardMilliseconds = 20000)
{
    if (done())
        return true;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return false;
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    const QMetaObject::Connection check =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
            if (done())
                loop.quit();
        });
    guard.start(guardMilliseconds);
    loop.exec();
    QObject::disconnect(check);
    return done();
}

// Delivers the time-out of a running timer now, through its own signal and
// whatever is connected to it. False (and nothing happens) when the timer
// is not running.
inline bool FireTimer(QTimer& timer)
{
    if (!timer.isActive())
        return false;
    QTimerEvent event(timer.timerId());
    QCoreApplication::sendEvent(&timer, &event);
    return true;
}

} // namespace tests
