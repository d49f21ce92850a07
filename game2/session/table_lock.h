// SPDX-License-Identifier: GPL-3.0-or-later
// The table lock: the drawing surface's counted lock, taken by the routines
// that draw on the table. A routine that meets the lock held is reported
// and goes on later, when the lock is free again; nothing waits in a loop
// for it. A lock that nobody gives back is broken one level at each
// time-out of the lock timer; one kept by a routine that goes on from the
// event loop and is sure to give it back (a card in flight) is not.
#pragma once

#include "platform/surface_lock.h"

#include <QString>

#include <functional>
#include <vector>

class QTimer;

// Who asks for the lock.
enum class LockCode : int { None = 0, MouseDown = 1, MouseUp = 2, CardTransfer = 3, NextMoveCheck = 4 };

class TableLock {
public:
    // How a lock met on entry is reported: in the status bar (mouse
    // handlers) or in a message box (automatic transfer and next-move check).
    struct Reports {
        std::function<void(const QString& text)> status;
        std::function<void(const QString& text, const QString& caption)> box;
    };

    TableLock(QTimer& timeoutTimer, Reports reports);

    // Takes the lock for `code` and returns true when nobody holds it.
    // Otherwise reports the entry, keeps `retry` and returns false: `retry`
    // runs, from the event loop, once the lock is free (given back or
    // broken by its time-outs) and asks for it again.
    bool Enter(LockCode code, std::function<void()> retry);
    void Release();
    // Runs `then` now when nobody holds the lock, otherwise once it is free;
    // no report.
    void WhenFree(std::function<void()> then);
    // The lock timer ticked: one level of a lock kept too long goes.
    void TimedOut();
    // The wait recorded since the last report, as "Lock on ... = %d"; empty
    // when none. Forgets the requester.
    QString TakeWaitReport();

    int LockCount() const { return lock_.LockCount(); }
    LockCode Requester() const { return requester_; }
    LockCode Holder() const { return holder_; }
    // Routines wait for the lock, or are about to go on now that it is free.
    bool HasWaiters() const { return !waiting_.empty() || resuming_ > 0; }
    // Takes the lock as `holder` without any check (a routine that keeps it).
    void Hold(LockCode holder);
    // The routine holding the lock goes on from the event loop and gives
    // it back for certain (Release): the time-outs leave it held until then.
    void KeepHeld() { kept_ = true; }

private:
    void Await(std::function<void()> then);
    // The lock is free: the waiting routines go on, in the order they came.
    void ResumeWaiters();

    platform::SurfaceLock lock_;
    QTimer& timer_;
    Reports reports_;
    LockCode requester_ = LockCode::None;
    LockCode holder_ = LockCode::None;
    bool kept_ = false; // held over turns of the event loop, by a routine sure to give it back
    std::vector<std::function<void()>> waiting_;
    int resuming_ = 0; // waiters sent on to the event loop, not yet run
};

// Holds the table lock for one routine and gives it back at every exit if,
// and only if, the routine took it. When the lock was to be taken but is
// held elsewhere, the routine is Busy: it returns, and `retry` runs it
// again once the lock is free.
class HeldTableLock {
public:
    HeldTableLock(TableLock& lock, LockCode code, bool take, std::function<void()> retry);
    ~HeldTableLock() { Release(); }
    HeldTableLock(const HeldTableLock&) = delete;
    HeldTableLock& operator=(const HeldTableLock&) = delete;
    void Release();
    // The routine goes on after it returns: the lock stays held, unbroken
    // by its time-outs, until the routine gives it back with
    // TableLock::Release. True when the routine held it.
    bool Keep();
    bool Held() const { return held_; }
    bool Busy() const { return busy_; }

private:
    TableLock& lock_;
    bool held_;
    bool busy_;
};
