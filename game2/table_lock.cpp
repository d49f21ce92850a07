// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/table_lock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <utility>

TableLock::TableLock(QTimer& timeoutTimer, Reports reports) : timer_(timeoutTimer), reports_(std::move(reports)) { }

// If the lock is already held, this records the requester and reports who holds it. Mouse entries
// go to the status line; card transfer and move check go to a box. It then waits, and afterwards
// tries once to take the lock. It returns false if the lock is still taken, and on success records
// the new holder.
bool TableLock::Enter(LockCode code)
{
    if (lock_.LockCount() != 0) {
        requester_ = code;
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
        Wait();
    }
    if (!lock_.TryLock())
        return false;
    holder_ = code;
    return true;
}

void TableLock::Release() { lock_.Unlock(); }

// Takes the lock outright and names the holder, with none of the waiting or reporting that Enter
// does.
void TableLock::Hold(LockCode holder)
{
    lock_.Lock();
    holder_ = holder;
}

void TableLock::Wait()
{
    // The flag is reset before the timer starts, so only a time-out during this wait breaks the
    // lock.
    if (lock_.LockCount() == 0)
        return;
    // The other routines run on while we wait, blocked in the event loop
    // until something happens. A time-out left over from an earlier wait
    // does not count for this one.
    timedOut_ = false;
    timer_.start();
    while (lock_.LockCount() != 0) {
        // Each time-out removes one level of the lock count on the holder's behalf. The timer
        // restarts while levels remain, so a lock held twice needs two time-outs.
        if (timedOut_) {
            timedOut_ = false;
            lock_.Unlock();
            if (lock_.LockCount() != 0)
                timer_.start();
            continue;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    timer_.stop();
    timedOut_ = false;
}

void TableLock::TimedOut()
{
    timer_.stop();
    // The flag is set only while the lock is still held, so a late time-out after the lock was
    // freed does nothing.
    if (lock_.LockCount() != 0)
        timedOut_ = true;
}

// Reports the last waiting requester together with the current lock count. Each request is
// reported once, because the requester is cleared afterwards. With no request it returns an empty
// string.
QString TableLock::TakeWaitReport()
{
    if (requester_ == LockCode::None)
        return {};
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

// `held_` is true only when taking was asked for and Enter succeeded. Release therefore unlocks
// only a lock this object took, and a second Release does nothing.
HeldTableLock::HeldTableLock(TableLock& lock, LockCode code, bool take) : lock_(lock), held_(take && lock.Enter(code))
{
}

void HeldTableLock::Release()
{
    if (held_)
        lock_.Release();
    held_ = false;
}
