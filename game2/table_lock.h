// SPDX-License-Identifier: GPL-3.0-or-later
// The table lock: the drawing surface's counted lock, taken by the routines
// that draw on the table so that one entered again through the event
// handling of another waits for it. A lock that nobody gives back is
// broken one level at each time-out of the lock timer.
#pragma once

#include "platform/surface_lock.h"

#include <QString>

#include <functional>

class QTimer;

// Who asks for the lock.
enum class LockCode : int { None = 0, MouseDown = 1, MouseUp = 2, CardTransfer = 3, NextMoveCheck = 4 };

class TableLock {
public:
    // How a wait on entry is reported: in the status bar (mouse handlers)
    // or in a message box (automatic transfer and next-move check).
    struct Reports {
        std::function<void(const QString& text)> status;
        std::function<void(const QString& text, const QString& caption)> box;
    };

    TableLock(QTimer& timeoutTimer, Reports reports);

    // Takes the lock for `code`, waiting first (with a report) when another
    // routine holds it. False when it could not be taken.
    bool Enter(LockCode code);
    void Release();
    // Waits until nobody holds the lock; no report.
    void Wait();
    // The lock timer ticked.
    void TimedOut();
    // The wait recorded since the last report, as "Lock on ... = %d"; empty
    // when none. Forgets the requester.
    QString TakeWaitReport();

    int LockCount() const { return lock_.LockCount(); }
    LockCode Requester() const { return requester_; }
    LockCode Holder() const { return holder_; }
    bool TimeOutPending() const { return timedOut_; }
    // Takes the lock as `holder` without any check (a routine that keeps it).
    void Hold(LockCode holder);

private:
    platform::SurfaceLock lock_;
    QTimer& timer_;
    Reports reports_;
    LockCode requester_ = LockCode::None;
    LockCode holder_ = LockCode::None;
    bool timedOut_ = false;
};

// Holds the table lock for one routine and gives it back at every exit if,
// and only if, the routine took it.
class HeldTableLock {
public:
    HeldTableLock(TableLock& lock, LockCode code, bool take);
    ~HeldTableLock() { Release(); }
    HeldTableLock(const HeldTableLock&) = delete;
    HeldTableLock& operator=(const HeldTableLock&) = delete;
    void Release();
    bool Held() const { return held_; }

private:
    TableLock& lock_;
    bool held_;
};
