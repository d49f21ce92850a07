// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/session/table_lock.h"

#include <QTimer>

#include <utility>

TableLock::TableLock(QTimer& timeoutTimer, Reports reports) : timer_(timeoutTimer), reports_(std::move(reports)) { }

bool TableLock::Enter(LockCode code, std::function<void()> retry)
{
    // The requester stays recorded until TakeWaitReport reads it and clears it.
    if (lock_.LockCount() != 0) {
        requester_ = code;
        // Reported as its number: a held CardTransfer shows as 3.
        const int holder = static_cast<int>(holder_);
        switch (code) {
        case LockCode::MouseDown:
            reports_.status(QString("MouseDown Entry. Canvas Lock set by: %1").arg(holder));
            break;
        case LockCode::MouseUp: reports_.status(QString("MouseUp Entry. Canvas Lock set by: %1").arg(holder)); break;
        case LockCode::CardTransfer:
            reports_.box(QString("Entering Card Transfer. Canvas Lock set by: %1").arg(holder), "Canvas Locked");
            break;
        case LockCode::NextMoveCheck:
            reports_.box(QString("Entering Next Move Check. Canvas Lock set by: %1").arg(holder), "Canvas Locked");
            break;
        case LockCode::None: break;
        }
        // The box above may have let the holder finish.
        if (lock_.LockCount() != 0) {
            Await(std::move(retry));
            return false;
        }
    }
    if (!lock_.TryLock())
        return false;
    // Recorded only on success, for the next entry that meets the lock.
    holder_ = code;
    return true;
}

// Clearing `kept_` lets the time-outs break the lock again. Waiters resume only once the count
// reaches zero: a lock taken twice, at count 2, falls to 1 and leaves them waiting.
void TableLock::Release()
{
    kept_ = false;
    lock_.Unlock();
    if (lock_.LockCount() == 0 && !waiting_.empty())
        ResumeWaiters();
}

// Counted like any other level, and needs its own Release; no report is made and no waiter is
// queued.
void TableLock::Hold(LockCode holder)
{
    lock_.Lock();
    holder_ = holder;
}

void TableLock::WhenFree(std::function<void()> then)
{
    if (lock_.LockCount() == 0) {
        then();
        return;
    }
    Await(std::move(then));
}

void TableLock::Await(std::function<void()> then)
{
    // A timer already running is not restarted, so the wait keeps its first time-out.
    waiting_.push_back(std::move(then));
    if (!timer_.isActive())
        timer_.start();
}

// A free lock resumes the waiters; a kept lock is left alone; otherwise one level goes. At count
// 2, the first time-out leaves 1 and restarts the timer, and the second reaches 0 and resumes.
void TableLock::TimedOut()
{
    timer_.stop();
    if (lock_.LockCount() == 0) {
        ResumeWaiters();
        return;
    }
    // The holder gives it back soon; the waiters go on then.
    if (kept_)
        return;
    lock_.Unlock();
    if (lock_.LockCount() != 0)
        timer_.start();
    else
        ResumeWaiters();
}

void TableLock::ResumeWaiters()
{
    timer_.stop();
    // Each goes on from the event loop, not from inside the routine that
    // gave the lock back.
    for (std::function<void()>& waiter : std::exchange(waiting_, {})) {
        ++resuming_;
        QTimer::singleShot(0, &timer_, [this, waiter = std::move(waiter)] {
            --resuming_;
            waiter();
        });
    }
}

QString TableLock::TakeWaitReport()
{
    if (requester_ == LockCode::None)
        return {};
    // The count at the time of reading, not at the time of the wait.
    const int count = lock_.LockCount();
    QString text;
    switch (requester_) {
    case LockCode::MouseDown: text = QString("Lock on Mouse Down = %1").arg(count); break;
    case LockCode::MouseUp: text = QString("Lock on Mouse Up = %1").arg(count); break;
    case LockCode::CardTransfer: text = QString("Lock on Auto Card Transfer = %1").arg(count); break;
    case LockCode::NextMoveCheck: text = QString("Lock on Next Move Check = %1").arg(count); break;
    case LockCode::None: break;
    }
    if (text.isEmpty())
        text = "Origin undefined";
    requester_ = LockCode::None;
    return text;
}

// `take` false asks for nothing: Enter is not called and the routine is neither Held nor Busy.
// Busy means the lock was asked for and refused, so a retry is queued.
HeldTableLock::HeldTableLock(TableLock& lock, LockCode code, bool take, std::function<void()> retry)
    : lock_(lock), held_(take && lock.Enter(code, std::move(retry))), busy_(take && !held_)
{
}

bool HeldTableLock::Keep()
{
    // Clearing `held_` stops the destructor from releasing; the routine must call
    // TableLock::Release itself later.
    const bool held = std::exchange(held_, false);
    if (held)
        lock_.KeepHeld();
    return held;
}

void HeldTableLock::Release()
{
    // Calling it again does nothing, so an early Release and the destructor do not give the lock
    // back twice.
    if (held_)
        lock_.Release();
    held_ = false;
}
